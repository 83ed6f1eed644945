#include "services/LevelRecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole tenths of a second, from a value that may carry a stored float's last-bit error.
long long TotalTenths(float seconds) {
    return std::llround(std::max(0.0F, seconds) * 10.0F);
}

}  // namespace

bool LevelRecord::IsValid() const {
    return std::isfinite(secondsLeft) && secondsLeft >= 0.0F && secondsLeft <= kMaxSeconds &&
           std::isfinite(shareLeft) && shareLeft >= 0.0F && shareLeft <= 1.0F && stars >= 1 &&
           stars <= 3;
}

float LevelRecord::ShownSeconds(float seconds) {
    // The allowance keeps 12.3 from showing as 12.2 after its trip through single precision.
    return std::floor(seconds * 10.0F + 1e-3F) / 10.0F;
}

std::string LevelRecord::WholeSeconds() const {
    return std::to_string(TotalTenths(secondsLeft) / 10);
}

std::string LevelRecord::Tenths() const {
    return std::to_string(TotalTenths(secondsLeft) % 10);
}
