#pragma once

#include <string_view>

// The maker's web links, opened in the device's browser from the settings dialog.
class TarvexConstants {
public:
    static const std::string_view TARVEX_WEBSITE_URL;
    static const std::string_view TARVEX_PRIVACY_POLICY_URL;
    static const std::string_view TARVEX_TERMS_OF_SERVICE_URL;
    static const std::string_view TARVEX_FB_PAGE_URL;
    static const std::string_view TARVEX_IG_PAGE_URL;
    // The download page the settings dialog's website button opens.
    static const std::string_view TARVEX_DOWNLOAD_PAGE_URL;
};
