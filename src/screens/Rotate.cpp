/*
 * Accumulates yaw in angle and rewrites all three Euler angles, overriding other rotation changes.
 */
#include "screens/Rotate.h"

#include "engine/Engine.h"
#include "engine/Node.h"

void Rotate::Start() {
    angle = GetNode().EulerAngles();
}

void Rotate::Update() {
    angle.y += GetEngine().GetTime().DeltaTime() * DEGREES_PER_SECOND;
    GetNode().SetEulerAngles(angle);
}
