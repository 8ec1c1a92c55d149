/*
 * Holds the tag names as C strings. They are const char pointers, so == between two of them
 * compares addresses; compare the text instead, for example through std::string_view.
 */
#pragma once

// Object tags compared by the contact handlers.
struct Tags {
    static constexpr const char* TargetMission = "TargetMission";
    static constexpr const char* WinSquare = "WinSquare";
    static constexpr const char* Player = "Player";
    static constexpr const char* AI = "AI";
    static constexpr const char* PointTutorial = "PointTutorial";
    static constexpr const char* Box = "Box";
    static constexpr const char* ItemClaim = "ItemClaim";
    static constexpr const char* TargetThrow = "TargetThrow";
    static constexpr const char* ItemThrow = "ItemThrow";
};
