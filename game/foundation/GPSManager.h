#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/MonoBase.h"

namespace Pellan {

// The games-services front. Signing in goes through the engine's games services; the
// leaderboard and achievement operations do nothing. The fields are set in the scene and read
// by no operation.
class GPSManager : public MonoBase {
public:
    bool IsActive = false;
    bool IsAuthenticate = false;
    std::vector<std::string> LeaderBoards;

    void AuthenticateAndShowLeaderBoard() {}
    void ShowLeaderBoard(const std::string& leaderBoard) {}
    void ShowAllLeaderBoard() {}
    void UnLockAchievement(const std::string& achievement, std::function<void()> callBackSuccess) {}
    void ShowAchievementUI() {}
    void PutScore(long score, const std::string& leaderBoard) {}
    void PutLevel() {}

private:
    friend struct GPSManagerTestAccess;
    // Asks the games services to sign the local player in; `callback` (when set) runs once the
    // sign-in succeeded, nothing runs when it failed or when there are no games services.
    void Authenticate(std::function<void()> callback);
};

}  // namespace Pellan
