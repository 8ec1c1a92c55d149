#pragma once

// What the app-open modules report about their advertisement.
enum class OpenAdsStatus { Show = 0, Close = 1, Failed = 2, Loaded = 3 };
