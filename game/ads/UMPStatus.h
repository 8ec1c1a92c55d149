#pragma once

// What the consent flow reports.
enum class UMPStatus { ShowPopup = 0, CanRequestAds = 1, Failed = 2 };
