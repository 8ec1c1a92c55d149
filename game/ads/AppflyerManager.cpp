/*
 * Configures and starts the attribution service, and keeps the conversion data it sends back; on a
 * host without that service nothing happens.
 */
#include "game/ads/AppflyerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/sdk/Services.h"
#include "game/ads/ServiceSettings.h"

REGISTER_COMPONENT(AppflyerManager, Key, IOSAppID);

void AppflyerManager::Start() {
    engine::sdk::Attribution* attribution = engine::sdk::Services::Current().attribution;
    if (attribution == nullptr) return;
    if (Key.empty()) Key = ServiceSettings::Current().AttributionKey;
    attribution->StartAdRevenue();
    // Both listeners are added before Init and Start, so an early answer is not missed. Each
    // delivery replaces the whole stored map.
    _data = attribution->ConversionDataCallback.Add(
        Token(), [this](const std::map<std::string, std::string>& data) { _conversion = data; });
    _failed = attribution->ConversionFailedCallback.Add(
        Token(), [](const std::string& error) { engine::Log::Debug("attribution: conversion data failed: " + error); });
    attribution->Init(Key, "");
    attribution->Start();
}

void AppflyerManager::OnDestroy() {
    // Looked up again, since the service may be absent by now.
    if (engine::sdk::Attribution* attribution = engine::sdk::Services::Current().attribution) {
        attribution->ConversionDataCallback.Remove(_data);
        attribution->ConversionFailedCallback.Remove(_failed);
    }
}
