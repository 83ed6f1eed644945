#include "actors/PickupMeat.h"

#include "engine/Node.h"
#include "screens/CollectableToUI.h"
#include "session/GameplaySession.h"

void PickupMeat::Pick() {
    // Counted at the touch, not when the icon lands: the meat key and the display's counter both
    // follow the count, so the piece can be dropped at once and the counter never shows less
    // than can be dropped. The icon is only the cue of where it went.
    GameplaySession::ModifyStat(StatsType::Meat, 1);
    CollectableToUI::Add(StatsType::Meat, GetNode().Position(), nullptr);
    Pickup::Pick();
}
