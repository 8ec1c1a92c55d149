#pragma once

namespace engine {

// How a navmesh is built from level geometry. Distances are in metres unless noted.
struct NavBuildSettings {
    float AgentRadius = 0.4f;
    float AgentHeight = 1.8f;
    float AgentMaxClimb = 0.4f;
    float AgentMaxSlope = 45.0f;  // degrees
    float CellSize = 0.3f;
    float CellHeight = 0.2f;
    // Regions are measured in cells (their side length) as Recast expects them.
    int RegionMinSize = 8;
    int RegionMergeSize = 20;
    float EdgeMaxLength = 12.0f;
    float EdgeMaxError = 1.3f;
    int VertsPerPoly = 6;
    float DetailSampleDistance = 6.0f;  // in cells; below 0.9 the detail mesh follows the polygons
    float DetailSampleMaxError = 1.0f;  // in cell heights
    // Walkable pieces smaller than this (m²) that connect to nothing else are the tops of props
    // an agent can never reach: they lose their area flags so no query lands on them. The
    // largest piece is always kept.
    float MinIslandArea = 12.0f;
};

}  // namespace engine
