#pragma once

#include "services/TextFormatting.h"

namespace GDPR::Localization {

// The consent panel's texts change their letter case as the game's do.
using TextFormatting = ::Localization::TextFormatting;

}  // namespace GDPR::Localization
