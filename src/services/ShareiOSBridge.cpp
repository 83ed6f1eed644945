/*
 * Ignores both arguments, so a call has no effect.
 */
#include "services/ShareiOSBridge.h"

void ShareiOSBridge::ShareTextWithImage(const std::string& /*imagePath*/,
                                        const std::string& /*message*/) {}
