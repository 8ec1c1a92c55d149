/*
 * Asks NavSystem for a path and lays one stretched copy of the template along each stretch between
 * its corners. Draw fills a pool of copies from the front and hides those left over, so a shorter
 * path leaves no old pieces standing. Stop hides the whole pool but keeps it, and OnDestroy gives
 * the copies up.
 */
#include "engine/nav/NavPathDraw.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

REGISTER_COMPONENT(engine::NavPathDraw, segment, heightAboveFloor, areaMask);

namespace engine {

namespace {
// Stretches shorter than this (two corners on one spot) get no piece.
constexpr float kShortest = 1e-3f;
}  // namespace

bool NavPathDraw::Draw() {
    const NavPath path = NavSystem::CalculatePath(transform().position(), _destination, areaMask);
    _points.clear();
    if (path.status == NavPathStatus::Invalid || path.corners.size() < 2) {
        Stop();
        return false;
    }
    _points = path.corners;
    _isDrawing = true;
    const glm::vec3 lift(0.f, heightAboveFloor, 0.f);
    // Counts laid pieces apart from corners, so a skipped stretch leaves no gap in the pool.
    std::size_t laid = 0;
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        // This also keeps Lay from dividing by a length of zero.
        if (glm::distance(_points[i], _points[i + 1]) < kShortest) continue;
        Lay(laid++, _points[i] + lift, _points[i + 1] + lift);
    }
    HideFrom(laid);
    return true;
}

void NavPathDraw::Lay(std::size_t index, const glm::vec3& from, const glm::vec3& to) {
    if (!segment) return;
    // Adds a slot at the end of the pool, or refills one whose copy has been destroyed in the
    // meantime.
    while (_pieces.size() <= index || !_pieces[index]) {
        GameObject& copy = Instantiate(*segment);
        if (_pieces.size() <= index) {
            _pieces.emplace_back(&copy);
        } else {
            _pieces[index].Reset(&copy);
        }
    }
    GameObject& piece = *_pieces[index];
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    Transform& t = piece.transform();
    t.SetPositionAndRotation((from + to) * 0.5f,
                             Transform::LookRotation(along / length).value_or(glm::quat(1.f, 0.f, 0.f, 0.f)));
    // Each piece runs half its width past both corners, so a turn shows no notch.
    const glm::vec3 shape = segment->transform().localScale();
    // With a template width of 0.2, corners 3 apart give a Z scale of 3.2, which is 0.1 past each
    // corner.
    t.SetLocalScale({shape.x, shape.y, length + shape.x});
    piece.SetActive(true);
}

void NavPathDraw::HideFrom(std::size_t index) {
    for (std::size_t i = index; i < _pieces.size(); ++i) {
        if (_pieces[i]) _pieces[i]->SetActive(false);
    }
}

void NavPathDraw::Stop() {
    _isDrawing = false;
    _points.clear();
    HideFrom(0);
}

std::vector<GameObject*> NavPathDraw::Pieces() const {
    std::vector<GameObject*> shown;
    for (const auto& piece : _pieces) {
        if (piece && piece->activeSelf()) shown.push_back(piece.Get());
    }
    return shown;
}

// The copies stand at the scene root, not below this object, so they would outlive it if not
// destroyed here.
void NavPathDraw::OnDestroy() {
    for (auto& piece : _pieces) {
        if (piece) Destroy(*piece);
    }
    _pieces.clear();
}

}  // namespace engine
