#pragma once

#include "game/foundation/MonoBase.h"

// A row of the settings (in the settings popup and the pause popup): Show refreshes its look
// from the stored setting; each popup calls it on every row as it opens.
class SettingBase : public Pellan::MonoBase {
public:
    virtual void Show() {}
};
