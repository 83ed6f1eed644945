/*
 * Routes keys through one replaceable function held in a local static, built on first use whatever
 * the start-up order.
 */
#include "common/TextLookup.h"

#include <utility>

namespace {
TextLookup::Function& Installed() {
    static TextLookup::Function lookup;
    return lookup;
}
}  // namespace

void TextLookup::Set(Function lookup) {
    Installed() = std::move(lookup);
}

std::string TextLookup::Get(std::string_view key) {
    const Function& lookup = Installed();
    return lookup ? lookup(key) : std::string(key);
}
