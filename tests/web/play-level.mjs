// The web version in a real browser: headless Chromium as a phone with a notch plays the page
// as a player with a touch screen would. Held upright (390 x 844) it answers the privacy
// question, checks that the first tap started the sound, plays level 0 0 to its won banner with
// the on-screen joystick under one thumb while the other pauses and resumes, reloads the page
// and finds the next level unlocked. Then it turns the phone mid-level and checks that the page
// and the game followed, inside the safe areas, with every button inside the canvas; switches
// fullscreen on and off; in a German browser a second tab offers, in German, to take the game
// over; in a French one a failed download says so in French. It fails on any error in the
// browser's console, prints the first frame's time and the download size, and keeps a picture
// of each step (the main menu and a level at both shapes among them) in
// BUILD_WEB_FOLDER/screenshots.
//
//   node tests/web/play-level.mjs BUILD_WEB_FOLDER [--screenshots FOLDER]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import vm from 'node:vm';
import zlib from 'node:zlib';

const Screen = { Main: 0, DifficultySelect: 1, LevelSelect: 2, Gameplay: 3, End: 4, Pause: 5, Settings: 7 };
// A phone with a notch: its safe areas upright and turned.
const portrait = { width: 390, height: 844, safe: { top: 47, bottom: 34, left: 0, right: 0 } };
const landscape = { width: 844, height: 390, safe: { top: 0, bottom: 21, left: 47, right: 47 } };
const root = path.resolve(process.argv[2] ?? 'build-web');
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? path.resolve(process.argv[shotsAt + 1]) : path.join(root, 'screenshots');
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

// What the game shows (meadowdash_state(): rects in canvas pixels), with where the canvas
// stands on the page, so that a rect can be touched wherever the page put the canvas.
async function state(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module._meadowdash_state) {
      return null;
    }
    const shown = JSON.parse(UTF8ToString(Module._meadowdash_state()));
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    shown.canvas = { left: box.left, top: box.top, width: box.width, height: box.height,
      pixelsWide: canvas.width, pixelsHigh: canvas.height };
    return shown;
  });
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

// The page point at the centre of a rect of the game's.
function centre(shown, rect) {
  const across = shown.canvas.width / shown.width;
  const down = shown.canvas.height / shown.height;
  return { x: shown.canvas.left + (rect.x + rect.w / 2) * across, y: shown.canvas.top + (rect.y + rect.h / 2) * down };
}

// Taps the button of that name once the screen shows it.
async function tap(page, screen, name) {
  const now = await waitFor(page, `'${name}' on screen ${screen}`,
    (s) => s.screen === screen && s.buttons.some((b) => b.name === name));
  const { x, y } = centre(now, now.buttons.find((b) => b.name === name));
  await page.touchscreen.tap(x, y);
}

async function touches(client, type, points) {
  await client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// One thumb holds the joystick to the right; meanwhile the other taps Pause and then Resume,
// which must not let go of the stick; then the level is played to its end.
async function steerRight(page, client) {
  const now = await waitFor(page, 'the joystick', (s) => s.screen === Screen.Gameplay && s.joystick);
  const from = centre(now, now.joystick);
  const reach = (now.joystick.w * 0.45 * now.canvas.width) / now.width;
  const stick = { id: 1, x: from.x, y: from.y };
  await touches(client, 'touchStart', [stick]);
  for (let step = 1; step <= 5; ++step) {
    stick.x = from.x + (reach * step) / 5;
    await touches(client, 'touchMove', [stick]);
  }
  for (const [screen, name] of [[Screen.Gameplay, 'Pause'], [Screen.Pause, 'Resume']]) {
    const shown = await waitFor(page, `'${name}' under a second finger`,
      (s) => s.screen === screen && s.buttons.some((b) => b.name === name));
    const other = { id: 2, ...centre(shown, shown.buttons.find((b) => b.name === name)) };
    await touches(client, 'touchStart', [stick, other]);
    // The DevTools protocol's touchEnd names the points that lift.
    await touches(client, 'touchEnd', [other]);
  }
  await waitFor(page, 'the end of the level', (s) => s.screen === Screen.End, 30);
  await touches(client, 'touchEnd', [stick]);
}

async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

function gzippedSize(file) {
  return zlib.gzipSync(fs.readFileSync(path.join(root, file)), { level: 9 }).length;
}

// The page's own texts, as the build wrote them from the game's language files.
function pageTexts() {
  const sandbox = {};
  vm.runInNewContext(`${fs.readFileSync(path.join(root, 'page-texts.js'), 'utf8')}\nthis.texts = meadowdashPageTexts;`, sandbox);
  return sandbox.texts;
}

// Headless Chromium lets any page play sound at once, and counts every input the test sends as
// a gesture. A phone's browser keeps an AudioContext suspended until the player does something,
// and only an activating event (keydown, mousedown, a touch's pointerup or touchend, click) may
// resume it: a touchstart may not. This puts that rule in the page before it loads.
function phoneSoundRule() {
  const Real = window.AudioContext;
  const activating = new Set(['keydown', 'mousedown', 'pointerup', 'touchend', 'click']);
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      super.suspend();
    }

    resume() {
      return activating.has(window.event?.type) ? super.resume() : Promise.resolve();
    }
  };
}

async function newPhone(browser, size, locale = 'en-GB', watched = true) {
  const context = await browser.newContext({
    viewport: { width: size.width, height: size.height }, hasTouch: true, isMobile: true, locale });
  await context.addInitScript(phoneSoundRule);
  const page = await context.newPage();
  if (watched) {
    watchConsole(page);
  }
  return { context, page, client: await context.newCDPSession(page) };
}

function watchConsole(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
}

function soundState(page) {
  return page.evaluate(() => Module.meadowdashSoundState());
}

// Turns the phone: the page's size and its safe areas.
async function hold(page, client, size) {
  await client.send('Emulation.setSafeAreaInsetsOverride', { insets: size.safe });
  await page.setViewportSize({ width: size.width, height: size.height });
}

// The canvas fills the page but for its safe areas, the game draws at the canvas's own pixels,
// and nothing scrolls.
async function checkFilled(page, size, where) {
  const { top, bottom, left, right } = size.safe;
  const near = (a, b) => Math.abs(a - b) < 1;
  const now = await waitFor(page, `the game at ${size.width}x${size.height} inside its safe areas ${where}`,
    (s) => s.width === s.canvas.pixelsWide && s.height === s.canvas.pixelsHigh &&
      near(s.canvas.left, left) && near(s.canvas.top, top) &&
      near(s.canvas.width, size.width - left - right) && near(s.canvas.height, size.height - top - bottom));
  const scrolls = await page.evaluate(() => document.scrollingElement.scrollWidth > innerWidth ||
    document.scrollingElement.scrollHeight > innerHeight);
  if (scrolls) {
    problems.push(`the page scrolls at ${size.width}x${size.height} ${where}`);
  }
  return now;
}

// Every button, and the joystick, inside the canvas.
function checkInside(now, where) {
  const outside = [...now.buttons, ...(now.joystick ? [now.joystick] : [])].filter((b) =>
    b.x < -0.5 || b.y < -0.5 || b.x + b.w > now.width + 0.5 || b.y + b.h > now.height + 0.5);
  for (const b of outside) {
    problems.push(`${where}: '${b.name}' at ${b.x.toFixed(0)},${b.y.toFixed(0)} ` +
      `${b.w.toFixed(0)}x${b.h.toFixed(0)} leaves the ${now.width}x${now.height} canvas`);
  }
}

// Upright: the privacy question, sound on the first tap, level 0 0 won with two thumbs, and the
// unlock kept across a reload. Answers the cold first frame's time.
async function playUpright(page, client, url) {
  await hold(page, client, portrait);
  const started = Date.now();
  await page.goto(url);
  await waitFor(page, 'the privacy question', (s) => s.buttons.some((b) => b.name === 'Non-personalised'), 30);
  const firstFrameMs = Date.now() - started;
  await checkFilled(page, portrait, 'at the start');
  await shot(page, 'consent-390x844');
  const before = await soundState(page);
  if (before === 'running') {
    problems.push('the sound ran before any touch: the browser would have refused it');
  }
  await tap(page, Screen.Main, 'Non-personalised');
  try {
    await page.waitForFunction(() => Module.meadowdashSoundState() === 'running', null, { timeout: 5000 });
  } catch {
    problems.push(`the first tap did not start the sound: it is ${await soundState(page)} (was ${before})`);
  }
  // The back key on the main menu closes the desktop game; a page stays.
  await waitFor(page, 'the main menu', (s) => s.screen === Screen.Main && s.buttons.some((b) => b.name === 'Play'));
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);
  checkInside(await state(page), 'the main menu at 390x844');
  await shot(page, 'menu-390x844');
  await tap(page, Screen.Main, 'Play');
  await tap(page, Screen.DifficultySelect, 'Pack 0');
  await page.waitForTimeout(1000);
  await shot(page, 'map-390x844');
  await tap(page, Screen.LevelSelect, 'button_select_level_0');
  await waitFor(page, 'the level', (s) => s.screen === Screen.Gameplay && s.joystick);
  await page.waitForTimeout(500);
  checkInside(await state(page), 'level 0 0 at 390x844');
  await shot(page, 'level-390x844');
  await steerRight(page, client);
  await page.waitForTimeout(1500);
  await shot(page, 'won-390x844');

  await page.reload();
  await tap(page, Screen.Main, 'Play');
  await tap(page, Screen.DifficultySelect, 'Pack 0');
  const map = await waitFor(page, 'the level map', (s) => s.screen === Screen.LevelSelect);
  if (!map.buttons.some((b) => b.name === 'button_select_level_1')) {
    fail(`level 1 is not open after a reload: ${JSON.stringify(map)}`);
  }
  return firstFrameMs;
}

// A turn to landscape in the middle of a level: the canvas, the game's size and its layout
// follow, with every button inside the canvas; then the main menu in landscape.
async function turnMidLevel(page, client) {
  await tap(page, Screen.LevelSelect, 'button_select_level_1');
  await waitFor(page, 'the level', (s) => s.screen === Screen.Gameplay && s.joystick);
  await page.waitForTimeout(500);
  await hold(page, client, landscape);
  const turned = await checkFilled(page, landscape, 'after the turn');
  // The layout follows on the frame after the new size.
  await page.waitForTimeout(300);
  checkInside(await state(page), 'after the turn to 844x390');
  await shot(page, 'level-844x390');
  if (turned.screen !== Screen.Gameplay) {
    problems.push(`the turn left the level: screen ${turned.screen}`);
  }
  await page.reload();
  await waitFor(page, 'the main menu', (s) => s.screen === Screen.Main && s.buttons.some((b) => b.name === 'Play'));
  checkInside(await checkFilled(page, landscape, 'on the main menu'), 'the main menu at 844x390');
  await page.waitForTimeout(500);
  await shot(page, 'menu-844x390');
}

// The settings' fullscreen switch takes the whole page fullscreen, leaving it by the browser's
// own means turns the switch off, and F11 works the switch both ways.
async function fullscreenSwitch(page) {
  await tap(page, Screen.Main, 'Settings');
  await tap(page, Screen.Settings, 'Fullscreen');
  const pageIsFullscreen = () => page.evaluate(() => document.fullscreenElement === document.documentElement);
  await waitFor(page, 'the fullscreen switch on', (s) => s.fullscreen);
  if (!await pageIsFullscreen()) {
    problems.push('the fullscreen switch is on, but the page is not fullscreen');
  }
  await page.evaluate(() => document.exitFullscreen());
  await waitFor(page, 'the fullscreen switch off after the page left fullscreen', (s) => !s.fullscreen);
  // F11 works the same switch, both ways.
  await page.keyboard.press('F11');
  await waitFor(page, 'the fullscreen switch on after F11', (s) => s.fullscreen);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
  await page.keyboard.press('F11');
  await waitFor(page, 'the fullscreen switch off after F11 again', (s) => !s.fullscreen);
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
}

// In a German browser a second tab waits, says so in German, and takes the game over when
// asked: the first tab saves, steps aside and says so too.
async function twoTabs(browser, url) {
  const german = pageTexts().de;
  const { context, page } = await newPhone(browser, portrait, 'de-DE');
  await page.goto(url);
  await waitFor(page, 'the first tab', (s) => s.buttons.length > 0, 30);
  const second = await context.newPage();
  watchConsole(second);
  await second.goto(url);
  const notice = async (tab) => (await tab.locator('#notice').isVisible()) ? tab.locator('#notice p').textContent() : null;
  await second.locator('#notice button').waitFor({ state: 'visible', timeout: 10000 });
  await shot(second, 'other-tab-de');
  if (await notice(second) !== german.page_other_tab ||
      await second.locator('#notice button').textContent() !== german.page_play_here) {
    problems.push(`the second tab's notice reads '${await notice(second)}', not '${german.page_other_tab}'`);
  }
  await second.locator('#notice button').tap();
  await waitFor(second, 'the game in the second tab', (s) => s.buttons.length > 0, 30);
  if (await notice(page) !== german.page_moved_tab) {
    problems.push(`the first tab's notice reads '${await notice(page)}', not '${german.page_moved_tab}'`);
  }
  await context.close();
}

// A download that fails says so in the page's language, and nothing else runs.
async function loadFailure(browser, url) {
  const { context, page } = await newPhone(browser, portrait, 'fr-FR', false);
  await page.route('**/meadowdash.data', (route) => route.fulfill({ status: 404 }));
  await page.goto(url);
  const wanted = pageTexts().fr.page_load_failed;
  try {
    await page.waitForFunction((text) => document.getElementById('status').textContent === text, wanted, { timeout: 10000 });
  } catch {
    problems.push(`a missing data file shows '${await page.locator('#status').textContent()}', not '${wanted}'`);
  }
  await context.close();
}

const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'],
});
let status = 0;
try {
  const { page, client } = await newPhone(browser, portrait);
  const firstFrameMs = await playUpright(page, client, url);
  await turnMidLevel(page, client);
  await fullscreenSwitch(page);
  await twoTabs(browser, url);
  await loadFailure(browser, url);

  const bytes = gzippedSize('meadowdash.wasm') + gzippedSize('meadowdash.data');
  console.log(`web: first frame ${firstFrameMs} ms cold (goal under ${coldFirstFrameMs} ms); ` +
    `wasm + data ${(bytes / 1048576).toFixed(2)} MiB gzipped (budget 3 MiB); pictures in ${shots}`);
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
  console.log('web test: level 0 0 won upright with two thumbs (steering while pausing and resuming), ' +
    'sound started by the first tap, the unlock kept across a reload, the turn to landscape followed, ' +
    'the fullscreen switch drove the page, ' +
    'a second tab took over, and a failed download was told');
}
process.exit(status);
