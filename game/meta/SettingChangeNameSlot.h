#pragma once

#include "game/foundation/MonoBase.h"

// Marks the name row of the settings; the row's field and button are wired to PopupSettings.
class SettingChangeNameSlot : public Pellan::MonoBase {};
