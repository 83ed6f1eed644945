#pragma once

#include "services/FontCategory.h"

namespace GDPR::Localization {

// The consent panel's fonts by language take the same form as the game's.
using FontCategory = ::Localization::FontCategory;

}  // namespace GDPR::Localization
