/*
 * Hands the message to std::runtime_error, which keeps it for what().
 */
#include "desktop/StartupError.h"

StartupError::StartupError(int status, const std::string& message)
    : std::runtime_error(message), m_status(status) {}
