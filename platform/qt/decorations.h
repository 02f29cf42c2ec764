// The controls that only draw: TBevel (a frame), TPanel (a bevelled area that holds other controls)
// and TImage (a picture). None of them takes the focus or any input.
#pragma once

#include "platform/qt/control.h"
#include "platform/qt/description.h"

namespace platform {

// A frame drawn as a lowered or raised groove.
class TBevel : public TControl {
public:
    TBevel(TWinControl* parent, const TBevelProps& props);
};

// A panel with inner and outer bevels that holds other controls.
class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, const TPanelProps& props);
};

// A picture drawn at its own size from the top-left corner.
class TImage : public TControl {
public:
    TImage(TWinControl* parent, const TImageProps& props);
};

} // namespace platform
