// Picture: an immutable RGBA image shared by widgets, the draw list and the backends.
// Each picture has a process-unique id, so a backend can keep one uploaded texture per
// picture and drop it when the last owner lets the picture go.
//
// A sliced picture has no pixels of its own: it is a grid of small pieces that stand for a
// picture of its full size (a rounded box: corners at their size, the flat middles one pixel
// wide, stretched), so a box of any size costs the same few kilobytes. The painter draws its
// pieces over the command's rectangle, each scaled as that part of the whole would be.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/Image.h"

namespace hl {

class Picture;
using PicturePtr = std::shared_ptr<const Picture>;

// The grid of a sliced picture: column and row edges in pixels of the whole picture (from 0
// to its width or height, rows from the top), and the pieces row by row; a piece is drawn
// over its cell, and an empty one leaves the cell clear.
struct PictureSlices {
    std::vector<int> xs, ys;
    std::vector<PicturePtr> pieces;
};

class Picture {
public:
    static std::shared_ptr<const Picture> Make(Image image);
    static std::shared_ptr<const Picture> MakeSliced(int width, int height, PictureSlices slices);
    // A picture read from a file: where a band of its rows (or columns) repeats one row (or
    // column), a sliced picture that keeps that line once, stretched over the band, so a
    // panel or a striped wall costs its edges, not its area; else a picture of pixels.
    static std::shared_ptr<const Picture> MakeCompact(Image image);
    // The least the slicing must save to be worth its pieces.
    static constexpr size_t kCompactSavesAtLeast = 256 * 1024;

    // Empty for a sliced picture.
    const Image& image() const { return m_Image; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    uint64_t id() const { return m_Id; }
    // Nothing for a picture of pixels.
    const PictureSlices* slices() const { return m_Slices.get(); }
    // The bytes of its pixels, its pieces' for a sliced picture.
    size_t pixelBytes() const;
    // Its pixels whole: a sliced picture's pieces laid over their cells (a piece smaller than
    // its cell stretched, nearest pixel), for what needs every pixel (a picture to post, a check).
    Image Pixels() const;

    explicit Picture(Image image);
    Picture(int width, int height, PictureSlices slices);
    ~Picture();

    // How many pictures were let go so far: a backend that keeps textures per picture looks for
    // the ones it can free only when this moved.
    static uint64_t Released();

private:
    Image m_Image;
    int m_Width = 0, m_Height = 0;
    std::unique_ptr<const PictureSlices> m_Slices;
    uint64_t m_Id;
};

}  // namespace hl
