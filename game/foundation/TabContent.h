#pragma once

#include "game/foundation/MonoBase.h"

namespace Pellan {

// A content panel of a tab row (see TabManager): each time the panel is enabled it shows
// itself through ShowContent, which each concrete panel implements.
class TabContent : public MonoBase {
public:
    void OnEnable() override { ShowContent(); }
    virtual void ShowContent() = 0;
};

}  // namespace Pellan
