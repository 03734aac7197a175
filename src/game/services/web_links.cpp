/*
 * Hands the address to the engine together with the six permitted ones and returns its answer. A
 * new page has to be added to the array here.
 */
#include "game/services/web_links.h"

#include <array>

#include "engine/platform/web.h"
#include "game/core/tarvex_constants.h"

bool WebLinks::Open(std::string_view url) {
    const std::array<std::string_view, 6> allowed = {
        TarvexConstants::TARVEX_DOWNLOAD_PAGE_URL,  TarvexConstants::TARVEX_WEBSITE_URL,
        TarvexConstants::TARVEX_PRIVACY_POLICY_URL, TarvexConstants::TARVEX_TERMS_OF_SERVICE_URL,
        TarvexConstants::TARVEX_FB_PAGE_URL,        TarvexConstants::TARVEX_IG_PAGE_URL};
    return engine::Web::OpenURL(url, allowed);
}
