#pragma once

// The advertisements under the end-of-level popups (win and lose), one rule for both.
class PopupAds {
public:
    PopupAds() = delete;

    // In the region of the mediation SDK's medium rectangles, that rectangle. Elsewhere the
    // mediation banner gives way to the second SDK's collapsible banner, and the medium
    // rectangle stands in should that banner fail to load.
    static void LoadCollapOrMrec();
    static void HideMrec();
    // The collapsible banner goes (the player leaves the popup).
    static void DestroyCollap();
};
