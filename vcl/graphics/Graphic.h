// TGraphic: a picture that knows its size, draws itself onto a canvas and
// reads and writes its own file format (BMP for bitmaps, ICO for icons).
// OnChange fires on every change of the picture.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "vcl/classes/Events.h"
#include "vcl/classes/Persistent.h"
#include "vcl/system/Rect.h"

namespace vcl {

class TCanvas;

class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual bool Empty() const = 0;

    // Draws the picture scaled into Rect (logical coordinates of ACanvas).
    virtual void Draw(TCanvas& ACanvas, const TRect& Rect) const = 0;

    // The picture's file data. Loading bad data raises EInvalidGraphic
    // naming the problem and leaves the picture unchanged.
    virtual void LoadFromBytes(std::span<const std::uint8_t> data) = 0;
    virtual std::vector<std::uint8_t> SaveToBytes() const = 0;

    void LoadFromStream(std::istream& stream);
    void SaveToStream(std::ostream& stream) const;
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = value; }

protected:
    void Changed() {
        if (FOnChange) FOnChange(this);
    }

private:
    TNotifyEvent FOnChange;
};

}  // namespace vcl
