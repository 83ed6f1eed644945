/*
 * Hands the application's opener the url as it stands when Access is called.
 */
#include "services/LinkAccess.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/UrlOpener.h"

void LinkAccess::Access() {
    GetEngine().GetApplication().GetUrlOpener().Open(url);
}
