// AdGifDecoder: the game's own GIF reader (87a and 89a) for the animated house-ad pictures.
// It decodes one full-canvas frame per call, so the GIF player can decode ahead on its worker.
//
// Rules:
// - Frames are RGBA bytes, rows bottom-up (the first row in memory is the picture's bottom
//   row), a fully transparent pixel 0,0,0,0. The bytes of every returned frame are one buffer
//   of the decoder, overwritten by the next frame: keep a copy to hold one longer.
// - Compositing is the decoder's own: frames are drawn onto the previous result; only
//   disposal 2 (fill the rectangle with the background, or 0 when the next frame is
//   transparent) is honoured, and the canvas is never cleared across frames or loops.
//   A pixel whose colour is 0 (the transparent index, an index beyond the table) is left.
// - A file without frames never loops.
// - Limits: a screen or frame wider or higher than 4096, or claiming more pixels than LZW
//   data could give (a frame: its own sub-blocks; the screen: the rest of the file, at any
//   code size), is refused before anything is allocated; a minimum code size above 11 leaves
//   the frame's pixels at index 0 (bounded as at any code size); no code table is indexed at
//   4096 or beyond. Bad image codes end the frame, never the file.
// - No lock of its own: its user serialises every call and every read of its frame buffer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace hl::KavoSDK {

class AdGifDecoder {
public:
    enum Status { StatusOk = 0, StatusFormatError = 1, StatusOpenError = 2 };

    struct GifFrame {
        std::span<const uint8_t> Image;  // width * height * 4 bytes, bottom-up rows
        float Delay = 0;                 // seconds
        // Set when a copy owns the bytes (the player's frame cache).
        std::shared_ptr<const std::vector<uint8_t>> owned;
    };

    static constexpr int MaxStackSize = 4096;
    static constexpr int kMaxSide = 4096;
    // Above the largest minimum code size the decoder reads: MaxPixels answers for any size.
    static constexpr int kAnyCodeSize = 12;
    // Most pixels `bytes` of LZW can give (counted up to `enough`): the k-th code after a clear gives at most k (the last
    // entry's length once the table is full) at the decoder's widths, at the best pixels per bit so far, so clears cannot beat it.
    static size_t MaxPixels(size_t bytes, int minCodeSize, size_t enough = size_t{kMaxSide} * kMaxSide);
    // A screen or frame claiming more pixels than its data could give is damaged, and is
    // refused before it is allocated.
    static bool DataCanHold(size_t pixels, size_t bytes, int minCodeSize) {
        return pixels <= MaxPixels(bytes, minCodeSize, pixels);
    }

    using Stream = std::shared_ptr<const std::vector<uint8_t>>;

    // Resets and reads the header, screen and global table; no stream: StatusOpenError.
    Status Read(Stream stream);
    Status Read(std::span<const uint8_t> bytes) {
        return Read(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
    }
    void ReadNextFrame(bool loop);
    const GifFrame& GetCurrentFrame() const { return m_Current; }
    bool HasCurrentFrame() const { return m_HasCurrent; }
    int GetFrameWidth() const { return m_Width; }
    int GetFrameHeight() const { return m_Height; }
    int GetFrameCount() const { return m_FrameCount; }
    int NumberOfFrames() const { return m_NumberOfFrames; }
    bool AllFramesRead() const { return m_AllFramesRead; }
    float GetDelayCurrentFrame() const { return m_Current.Delay; }
    int GetLoopCount() const { return m_LoopCount; }
    Status status() const { return m_Status; }
    bool Error() const { return m_Status != StatusOk; }
    void Reset();
    void Close() { m_Stream.reset(); }

    // A copy of a frame that owns its bytes.
    static GifFrame CopyFrame(const GifFrame& frame);

private:
    using Table = std::array<uint32_t, 256>;

    int ReadByte();
    int ReadShort();
    // A sub-block into m_Block; its size, 0 at the series' end, -1 when cut short.
    int ReadBlock();
    void SkipBlocks();
    // The bytes of the frame's LZW sub-blocks after the code size at m_Pos, read without moving.
    size_t ImageDataBytes() const;
    bool ReadColorTable(int entries, Table& table);
    void ReadGraphicControl();
    void ReadApplication();
    void ReadImage();
    // Fills m_Pixels with the frame's indexes; false when the data was cut short.
    bool DecodeImageData(size_t npix);
    void PlacePixels();

    Stream m_Stream;
    size_t m_Pos = 0;
    Status m_Status = StatusOk;

    int m_Width = 0, m_Height = 0;
    bool m_GctFlag = false;
    int m_GctSize = 0;
    int m_BgIndex = 0;
    uint32_t m_BgColor = 0;
    Table m_Gct{}, m_Lct{};
    bool m_HasGct = false;
    const Table* m_Act = nullptr;

    int m_Dispose = 1;
    bool m_Transparency = false;
    int m_TransIndex = 0;
    int m_DelayCs = 0;

    int m_Ix = 0, m_Iy = 0, m_Iw = 0, m_Ih = 0;
    bool m_Interlace = false;
    int m_LastDispose = 0;
    int m_Lx = 0, m_Ly = 0, m_Lw = 0, m_Lh = 0;
    uint32_t m_LastBgColor = 0;

    std::vector<uint32_t> m_Canvas;  // bottom-up rows
    std::vector<uint8_t> m_FrameBuffer;
    std::array<uint16_t, MaxStackSize> m_Prefix{};
    std::array<uint8_t, MaxStackSize> m_Suffix{};
    std::array<uint16_t, MaxStackSize> m_Length{};  // string length of each code
    std::vector<uint8_t> m_Pixels;
    std::array<uint8_t, 256> m_Block{};
    bool m_BlocksEnded = false;  // the frame's data terminator was read

    size_t m_FirstBlockPos = 0;
    int m_FrameCount = 0;
    int m_NumberOfFrames = 0;
    bool m_AllFramesRead = false;
    int m_LoopCount = 1;
    GifFrame m_Current;
    bool m_HasCurrent = false;
};

}  // namespace hl::KavoSDK
