/*
 * Swings an EnemyPath between its facing at Start and AngleVector with an endless tween. The
 * enemy's OnDetect drives it: true kills the tween, false starts it again unless _isRestart shows
 * that it is already running.
 */
#include "game/opponents/EnemyRotate.h"

#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/opponents/EnemyPath.h"

REGISTER_COMPONENT(EnemyRotate, EnemyPath, AngleVector, TimeRotate);

void EnemyRotate::Start() {
    if (!EnemyPath) return;
    _startRotation = EnemyPath->transform().rotation();
    EnemyPath->RotateMode();
    NotDetect();
    EnemyPath->OnDetect.Add(Token(), [this](bool detected) {
        if (detected) {
            Detect();
        } else {
            NotDetect();
        }
    });
}

void EnemyRotate::NotDetect() {
    // The enemy sends false every frame at its spot; without this test each call would snap the
    // facing back and begin the sweep anew.
    if (_isRestart || !EnemyPath) return;
    _isRestart = true;
    engine::Transform& sentry = EnemyPath->transform();
    sentry.SetRotation(_startRotation);
    _tween.Kill();
    _tween = engine::Tweens::Rotate(sentry, AngleVector, TimeRotate)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void EnemyRotate::Detect() {
    _isRestart = false;
    _tween.Kill();
}
