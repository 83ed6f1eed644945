/*
 * Moves a character over the board in one of two ways: a timed hop onto a neighbouring cell, or a
 * glide by one frame's distance along the rows and columns. A hop is a routine that claims its
 * target cell first, then animates position and scale, then snaps onto the cell. A glide is worked
 * out afresh on each call: it tests the way ahead, moves, and then registers the cell nearest the
 * new position. Both are refused while m_busy is set, which a hop does itself and a cave does
 * through SetBusy during its entry. Awake records the hop duration and visual scale that Reset
 * relies on.
 */
#include "actors/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "actors/Building.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/Direction.h"
#include "common/UpdateManager.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/TrailRenderer.h"

namespace {
constexpr float kTrailLingerSeconds = 0.2F;
// Moves shorter than this in a frame don't count as moving for the animator.
constexpr float kMovingDistance = 0.01F;

// x turned to face along sign: negative for right, positive for left.
float FacingX(float x, int sign) {
    // The old sign is dropped first, so repeated calls do not flip the visual: x = -1.5 with sign
    // 1 stays -1.5, and with sign -1 becomes 1.5. A sign of 0 would flatten the visual, so callers
    // test for horizontal movement first.
    return -std::fabs(x) * static_cast<float>(sign);
}
}  // namespace

CharacterMotor::CharacterMotor() : m_movingID(engine::Animator::StringToHash("Moving")) {}

// One call in Hop mode starts a whole hop, while in the other mode it covers a single frame's
// distance, so gliding needs a call on every frame.
void CharacterMotor::Move(engine::Vector2 direction) {
    if (m_movementType == MovementType::Hop) {
        Hop(direction);
    } else {
        Glide(direction);
    }
}

void CharacterMotor::Hop(engine::Vector2 direction) {
    if (m_busy) {
        return;
    }
    const CellIndex step = Direction::DominantAxis(direction);
    ::GridObject* gridObject = GridObject();
    const ::Grid* grid = gridObject != nullptr ? gridObject->Grid() : nullptr;
    if (grid == nullptr) {
        return;
    }
    // Recorded before the edge test, so a hop refused at the board's edge also sets it, to the
    // cell the character still stands on.
    m_previousIndex = gridObject->Index();
    // Only the board's edge is tested here, not what occupies the cell; a caller that cares must
    // check that first, as the cave does when it draws a landing cell.
    if (!grid->IsValidIndex(gridObject->Index() + step)) {
        return;
    }
    // Only the previous hop's trail linger can still run under this name: a hop that follows
    // quickly keeps the trail on.
    StopRoutine(kMoveTowards);
    StartRoutine(kMoveTowards, MoveTowards(step));
}

// Cutting off a hop leaves the node between cells and the visual at its scale of that moment,
// though the grid object already names the target cell. The flag and the trail are cleared by hand
// because the routine that would have done so is gone. A pending speed revert is cancelled too,
// without restoring the multiplier.
void CharacterMotor::Stop() {
    StopAllRoutines();
    m_busy = false;
    SetTrailEmitting(false);
}

void CharacterMotor::Reset() {
    // Must come before ResetDuration, whose waiting routine it would otherwise stop.
    Stop();
    m_speedMultiplier = 1.0F;
    if (engine::Animator* animator = m_animator.Get()) {
        // Written directly, because SetSpeedMultiplier leaves the animator alone when
        // m_enableAnimationMultiplier is off.
        animator->speed = 1.0F;
    }
    ResetDuration();
    if (engine::Node* visual = m_objectToOrient.Get()) {
        visual->SetLocalScale(m_defaultScale);
    }
}

void CharacterMotor::ResetDuration() {
    if (m_hopDuration == m_initHopDuration) {
        return;
    }
    if (IsActiveAndEnabled()) {
        // A running hop divides by m_hopDuration on every frame, so changing it midway would make
        // the character jump: 0.2 s into a 0.8 s hop is progress 0.25, but would become 0.5 if the
        // duration fell to 0.4.
        StartRoutine(ResetDurationWhenIdle());
    } else {
        m_hopDuration = m_initHopDuration;
    }
}

void CharacterMotor::SetSpeedMultiplier(float amount) {
    m_speedMultiplier = amount;
    if (engine::Animator* animator = m_animator.Get();
        animator != nullptr && m_enableAnimationMultiplier) {
        animator->speed = amount;
    }
}

void CharacterMotor::SetSpeedMultiplier(float amount, float duration) {
    SetSpeedMultiplier(amount);
    // The multiplier returns to 1 afterwards, not to the value it had before this call.
    StartRoutine("RevertSpeedMultiplier", RevertSpeedMultiplier(duration));
}

::GridObject* CharacterMotor::GridObject() {
    // Looked up again whenever the reference is empty, so callers must still expect null.
    if (!m_GridObject) {
        m_GridObject = GetNode().GetComponentInChildren<::GridObject>();
    }
    return m_GridObject.Get();
}

void CharacterMotor::Awake() {
    m_GridObject = GetNode().GetComponentInChildren<::GridObject>();
    m_animator = GetNode().GetComponentInChildren<engine::Animator>();
    SetTrailEmitting(false);
    if (const engine::Node* visual = m_objectToOrient.Get()) {
        m_defaultScale = visual->LocalScale();
    }
    m_initHopDuration = m_hopDuration;
    m_previousPosition = GetNode().Position();
}

void CharacterMotor::Update() {
    if (m_movementType != MovementType::Constant) {
        return;
    }
    const engine::Vector3 position = GetNode().Position();
    if (engine::Animator* animator = m_animator.Get()) {
        const bool moving =
            !m_busy && engine::Vector3::Distance(m_previousPosition, position) > kMovingDistance;
        // The threshold is per frame, not per second: at 60 frames a second, a speed of 3 covers
        // 0.05 and counts as moving, while 0.5 covers about 0.008 and does not.
        animator->SetBool(m_movingID, moving);
    }
    m_previousPosition = position;
}

void CharacterMotor::OnDisable() {
    Reset();
}

engine::Routine CharacterMotor::MoveTowards(CellIndex step) {
    ::GridObject* gridObject = GridObject();
    const ::Grid* grid = gridObject != nullptr ? gridObject->Grid() : nullptr;
    if (grid == nullptr) {
        co_return;
    }
    SetTrailEmitting(true);
    const CellIndex target = gridObject->Index() + step;
    m_busy = true;
    float timer = 0.0F;
    // The registry reports the character on its target cell for the whole hop, so nothing else
    // moves there meanwhile.
    gridObject->ChangeIndex(target);

    // This pointer, like gridObject and grid, is used only before the first co_await; later frames
    // fetch the objects again, since they may be gone by then.
    engine::Node* visual = m_objectToOrient.Get();
    if (step.x != 0 && m_orientToDirection) {
        // The resting scale takes the new facing too, otherwise the end of the hop would turn the
        // visual back.
        m_defaultScale.x = FacingX(m_defaultScale.x, step.x);
        if (visual != nullptr) {
            engine::Vector3 scale = visual->LocalScale();
            scale.x = FacingX(scale.x, step.x);
            visual->SetLocalScale(scale);
        }
    }
    const engine::Vector3 startPosition = GetNode().Position();
    const engine::Vector2 centre = grid->GetPosition(target);
    const engine::Vector3 targetPosition{centre.x, centre.y, 0.0F};
    const engine::Vector3 startScale = visual != nullptr ? visual->LocalScale() : m_defaultScale;
    const engine::Vector3 targetScale = m_defaultScale * m_maxHopScale;

    // A duration of zero skips the loop, and with it the divisions, and goes straight to the snap.
    while (timer < m_hopDuration) {
        // Advanced before the curves are read, so the last frame may read them just past 1,
        // where they hold their end values.
        timer += UpdateManager::deltaTime;
        GetNode().SetPosition(engine::Vector3::Lerp(startPosition, targetPosition,
                                                    m_hopSpeed.Evaluate(timer / m_hopDuration)));
        if (engine::Node* node = m_objectToOrient.Get()) {
            // The scale curve is read from 0 to 1 twice, once growing and once shrinking: in a 0.4
            // s hop, both 0.1 s and 0.3 s read it at 0.5.
            const float half = m_hopDuration * 0.5F;
            if (timer < half) {
                node->SetLocalScale(engine::Vector3::Lerp(startScale, targetScale,
                                                          m_hopScale.Evaluate(timer / half)));
            } else {
                node->SetLocalScale(engine::Vector3::Lerp(
                    targetScale, m_defaultScale, m_hopScale.Evaluate((timer - half) / half)));
            }
        }
        co_await engine::NextFrame{};
    }

    if (::GridObject* landed = GridObject()) {
        landed->Snap(target);
    }
    if (engine::Node* node = m_objectToOrient.Get()) {
        node->SetLocalScale(m_defaultScale);
    }
    // Cleared before the linger, so the next hop need not wait for the trail to end.
    m_busy = false;
    co_await engine::WaitSeconds{kTrailLingerSeconds};
    SetTrailEmitting(false);
}

engine::Routine CharacterMotor::ResetDurationWhenIdle() {
    while (m_busy) {
        co_await engine::NextFrame{};
    }
    m_hopDuration = m_initHopDuration;
}

engine::Routine CharacterMotor::RevertSpeedMultiplier(float duration) {
    float timer = 0.0F;
    while (timer < duration) {
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    SetSpeedMultiplier(1.0F);
}

void CharacterMotor::Glide(engine::Vector2 d) {
    if (m_busy) {
        return;
    }
    ::GridObject* gridObject = GridObject();
    const ::Grid* grid = gridObject != nullptr ? gridObject->Grid() : nullptr;
    if (grid == nullptr) {
        return;
    }
    const engine::Vector3 p = GetNode().Position();
    const engine::Vector3 c = grid->ClosestPositionTo(p);

    if (!CanMoveTowards(d)) {
        // Blocked along the stronger axis: try the weaker one alone, so that a push along a
        // wall still slides.
        if (std::fabs(d.x) > std::fabs(d.y)) {
            d.x = 0.0F;
        } else if (std::fabs(d.x) < std::fabs(d.y)) {
            d.y = 0.0F;
        }
        if (!CanMoveTowards(d)) {
            return;
        }
    }

    // Reduces the push to a full step along one axis, a tie going vertical: a push of (0.8, 0.3)
    // blocked sideways has become (0, 0.3) and now turns into (0, 1).
    if (d.x != 0.0F && std::fabs(d.x) > std::fabs(d.y)) {
        d = {static_cast<float>(Direction::Sign(d.x)), 0.0F};
    } else if (d.y != 0.0F) {
        d = {0.0F, static_cast<float>(Direction::Sign(d.y))};
    }

    // Characters travel on the lines through the cell centres: off the line across the
    // direction of travel, they first slide back onto it.
    if (d.x == 0.0F && std::fabs(c.x - p.x) > m_proximityThreshold) {
        d = {static_cast<float>(Direction::Sign(c.x - p.x)), 0.0F};
    }
    // Runs on the result of the test above, so a character off both lines corrects its height
    // first. Heading up with the centre at (0.3, -0.2) from it and a threshold of 0.1, d becomes
    // (1, 0) and then (0, -1).
    if (d.x != 0.0F && std::fabs(c.y - p.y) > m_proximityThreshold) {
        d = {0.0F, static_cast<float>(Direction::Sign(c.y - p.y))};
    }

    ApplyConstantMovement(d);
    // The cell changes once another centre is nearer, about halfway across, and the next call
    // tests neighbours from there.
    gridObject->ChangeIndex(grid->ClosestIndexTo(GetNode().Position()));
}

void CharacterMotor::ApplyConstantMovement(engine::Vector2 d) {
    if (d.x != 0.0F) {
        if (engine::Node* visual = m_objectToOrient.Get()) {
            engine::Vector3 scale = visual->LocalScale();
            scale.x = FacingX(scale.x, Direction::Sign(d.x));
            visual->SetLocalScale(scale);
        }
    }
    d.x = engine::Mathf::Clamp(d.x, -1.0F, 1.0F);
    d.y = engine::Mathf::Clamp(d.y, -1.0F, 1.0F);
    const float distance =
        GetEngine().GetTime().DeltaTime() * m_constantMovementSpeed * m_speedMultiplier;
    engine::Node& node = GetNode();
    node.SetPosition(node.Position() + engine::Vector3(d.x * distance, d.y * distance, 0.0F));
}

bool CharacterMotor::CanMoveTowards(engine::Vector2 d) {
    const CellIndex step = Direction::DominantAxis(d);
    ::GridObject* gridObject = GridObject();
    const ::Grid* grid = gridObject != nullptr ? gridObject->Grid() : nullptr;
    if (grid == nullptr) {
        return false;
    }
    const CellIndex index = gridObject->Index();
    const engine::Vector2 off = grid->GetPosition(index) - engine::Vector2(GetNode().Position());
    // Heading back towards the centre of one's own cell is always allowed.
    if (step.x != 0 && step.x == Direction::Sign(off.x)) {
        return true;
    }
    if (step.y != 0 && step.y == Direction::Sign(off.y)) {
        return true;
    }
    return CanMoveInto(step);
}

// More than a query: a blocked step also notifies the building in the way, so calling it just to
// look can set off a cave.
bool CharacterMotor::CanMoveInto(CellIndex step) {
    ::GridObject* gridObject = GridObject();
    const ::Grid* grid = gridObject != nullptr ? gridObject->Grid() : nullptr;
    if (grid == nullptr) {
        return false;
    }
    const CellIndex next = gridObject->Index() + step;
    if (!grid->IsValidIndex(next)) {
        return false;
    }
    const auto objects = GridObjectsController::GetObjectsAt(next);
    if (!objects) {
        return true;
    }
    // Empty references are skipped, and only the first blocking object is asked for a Building.
    const auto blocker = std::find_if(objects->begin(), objects->end(), [this](const auto& obj) {
        return obj && !PassesThrough(obj->GetNode().Tag());
    });
    if (blocker == objects->end()) {
        return true;
    }
    if (Building* building = (*blocker)->GetNode().GetComponentInChildren<Building>()) {
        building->Interact(*gridObject);
    }
    return false;
}

bool CharacterMotor::PassesThrough(const std::string& tag) const {
    // Tags must match exactly; with an empty list, any live object on the cell blocks.
    return std::find(m_canMoveTowardsTags.begin(), m_canMoveTowardsTags.end(), tag) !=
           m_canMoveTowardsTags.end();
}

void CharacterMotor::SetTrailEmitting(bool emitting) {
    if (engine::TrailRenderer* trail = m_trail.Get()) {
        trail->emitting = emitting;
    }
}
