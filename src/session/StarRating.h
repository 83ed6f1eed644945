#pragma once

// What share of its clock a won level must keep for its second and third star. Shares are
// seconds left at the win over the level's starting seconds; one star is any win.
struct StarThresholds final {
    float twoStars = 0.0F;
    float threeStars = 0.0F;
};

// Stars earned by a win that kept shareLeft of the clock: 1 to 3. A share at a threshold earns
// its star; a share above 1 (carrots added time) counts as 1, and one below 0 as 0.
int StarsFor(float shareLeft, const StarThresholds& thresholds);

// The thresholds of a level that the bot won keeping botShareLeft of its clock (clamped to
// 0..1): three stars at kThreeStarsOfBot of the bot's share, two at kTwoStarsOfBot, each
// rounded down to whole steps of 1 / kThresholdStepsPerShare (0.05), so that the bot's own run
// earns all three.
inline constexpr float kThreeStarsOfBot = 0.9F;
inline constexpr float kTwoStarsOfBot = 0.5F;
inline constexpr int kThresholdStepsPerShare = 20;
StarThresholds ThresholdsFromBotRun(float botShareLeft);
