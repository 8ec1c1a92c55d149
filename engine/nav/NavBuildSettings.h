#pragma once

namespace engine {

// How a navmesh is built from level geometry. Distances are in metres unless noted.
struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Regions are measured in cells (their side length) as Recast expects them.
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  // in cells; below 0.9 the detail mesh follows the polygons
    float detailSampleMaxError = 1.0f;  // in cell heights
    // Walkable pieces smaller than this (m²) that connect to nothing else are the tops of props
    // an agent can never reach: they lose their area flags so no query lands on them. The
    // largest piece is always kept.
    float minIslandArea = 12.0f;
};

}  // namespace engine
