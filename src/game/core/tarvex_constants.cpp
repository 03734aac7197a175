/*
 * Defines the web links declared in the header, once for the whole program. Each view points at a
 * string literal, which lives as long as the program, so callers may keep the views without
 * copying the text.
 */
#include "game/core/tarvex_constants.h"

// Reserved example domains until the studio's own addresses are settled.
const std::string_view TarvexConstants::TARVEX_WEBSITE_URL = "https://www.tarvex.example/";
const std::string_view TarvexConstants::TARVEX_PRIVACY_POLICY_URL =
    "https://www.tarvex.example/privacy-policy";
const std::string_view TarvexConstants::TARVEX_TERMS_OF_SERVICE_URL =
    "https://www.tarvex.example/terms-of-service";
const std::string_view TarvexConstants::TARVEX_FB_PAGE_URL = "https://social.example/tarvexgames";
const std::string_view TarvexConstants::TARVEX_IG_PAGE_URL = "https://photos.example/tarvexgames";
const std::string_view TarvexConstants::TARVEX_DOWNLOAD_PAGE_URL = "https://www.tarvex.example/download";
