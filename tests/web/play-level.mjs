// The web version in a real browser: headless Chromium at a phone's size plays the page as a
// player with a touch screen would. It answers the privacy question, plays level 0 0 to its won
// banner with the on-screen joystick under one thumb while the other pauses and resumes, reloads
// the page and finds the next level unlocked, and fails on any error in the browser's console. Prints the first frame's time and the sizes.
//
//   node tests/web/play-level.mjs BUILD_WEB_FOLDER [--screenshots FOLDER]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const Screen = { Main: 0, DifficultySelect: 1, LevelSelect: 2, Gameplay: 3, End: 4, Pause: 5 };
const root = path.resolve(process.argv[2] ?? 'build-web');
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : null;
const chromiumPath = process.env.MEADOWDASH_CHROMIUM ?? '/usr/bin/chromium';
const budgetBytes = 3 * 1024 * 1024;
const coldFirstFrameMs = 1500;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves the build folder on the loopback address only.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const wanted = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(folder, wanted === '/' ? 'index.html' : path.normalize(decodeURIComponent(wanted)));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) {
  throw new Error(message);
}

const problems = [];

async function state(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun && Module._meadowdash_state)
    ? JSON.parse(UTF8ToString(Module._meadowdash_state())) : null);
}

async function waitFor(page, what, test, seconds = 15) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const now = await state(page);
    if (now && test(now)) {
      return now;
    }
    if (Date.now() > until) {
      fail(`timed out waiting for ${what}; the page shows ${JSON.stringify(now)}`);
    }
    await page.waitForTimeout(100);
  }
}

function centre(rect) {
  return { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
}

// Taps the button of that name once the screen shows it.
async function tap(page, screen, name) {
  const now = await waitFor(page, `'${name}' on screen ${screen}`,
    (s) => s.screen === screen && s.buttons.some((b) => b.name === name));
  const { x, y } = centre(now.buttons.find((b) => b.name === name));
  await page.touchscreen.tap(x, y);
}

async function touches(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// One thumb holds the joystick to the right; meanwhile the other taps Pause and then Resume,
// which must not let go of the stick; then the level is played to its end.
async function steerRight(page, client) {
  const now = await waitFor(page, 'the joystick', (s) => s.screen === Screen.Gameplay && s.joystick);
  const from = centre(now.joystick);
  const stick = { id: 1, x: from.x, y: from.y };
  await touches(client, 'touchStart', [stick]);
  for (let step = 1; step <= 5; ++step) {
    stick.x = from.x + (now.joystick.w * 0.45 * step) / 5;
    await touches(client, 'touchMove', [stick]);
  }
  for (const [screen, name] of [[Screen.Gameplay, 'Pause'], [Screen.Pause, 'Resume']]) {
    const shown = await waitFor(page, `'${name}' under a second finger`,
      (s) => s.screen === screen && s.buttons.some((b) => b.name === name));
    const other = { id: 2, ...centre(shown.buttons.find((b) => b.name === name)) };
    await touches(client, 'touchStart', [stick, other]);
    // The DevTools protocol's touchEnd names the points that lift.
    await touches(client, 'touchEnd', [other]);
  }
  await waitFor(page, 'the end of the level', (s) => s.screen === Screen.End, 30);
  await touches(client, 'touchEnd', [stick]);
}

async function shot(page, name) {
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, `${name}.png`) });
  }
}

function gzippedSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(root, file)), { level: 9 }).length;
}

const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
let status = 0;
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  const client = await context.newCDPSession(page);

  const started = Date.now();
  await page.goto(url);
  await waitFor(page, 'the privacy question', (s) => s.buttons.some((b) => b.name === 'Non-personalised'), 30);
  const firstFrameMs = Date.now() - started;
  await shot(page, 'consent');
  await tap(page, Screen.Main, 'Non-personalised');
  // The back key on the main menu closes the desktop game; a page stays.
  await waitFor(page, 'the main menu', (s) => s.screen === Screen.Main && s.buttons.some((b) => b.name === 'Play'));
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);
  await tap(page, Screen.Main, 'Play');
  await tap(page, Screen.DifficultySelect, 'Pack 0');
  await page.waitForTimeout(1000);
  await shot(page, 'map');
  await tap(page, Screen.LevelSelect, 'button_select_level_0');
  await steerRight(page, client);
  await page.waitForTimeout(1500);
  await shot(page, 'won');

  await page.reload();
  await tap(page, Screen.Main, 'Play');
  await tap(page, Screen.DifficultySelect, 'Pack 0');
  const map = await waitFor(page, 'the level map', (s) => s.screen === Screen.LevelSelect);
  if (!map.buttons.some((b) => b.name === 'button_select_level_1')) {
    fail(`level 1 is not open after a reload: ${JSON.stringify(map)}`);
  }

  const bytes = gzippedSize('meadowdash.wasm') + gzippedSize('meadowdash.data');
  console.log(`web: first frame ${firstFrameMs} ms cold (goal under ${coldFirstFrameMs} ms); ` +
    `wasm + data ${(bytes / 1048576).toFixed(2)} MiB gzipped (budget 3 MiB)`);
  if (bytes > budgetBytes) {
    problems.push(`wasm + data are ${bytes} bytes gzipped, over the ${budgetBytes} budget`);
  }
} catch (error) {
  problems.push(error.message);
} finally {
  await browser.close();
  server.close();
}
if (problems.length > 0) {
  for (const problem of problems) {
    console.error(`web test: ${problem}`);
  }
  status = 1;
} else {
  console.log('web test: level 0 0 won with two thumbs (steering while pausing and resuming), and the unlock kept across a reload');
}
process.exit(status);
