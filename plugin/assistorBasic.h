// The base of the overlays the tool window lays over its view: it remembers the handles of the
// vector objects it placed and removes them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct TIplBitmap;
class TImageEnVect;

// What an overlay keeps of the picture it lies over: the size of the image record's bitmap,
// read while the record is valid. The host may free a record it answered once the action that
// asked for it is over, so no overlay keeps the record itself.
struct TPictureSize {
    bool known = false;  // false without a record or a bitmap
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const TPictureSize&, const TPictureSize&) = default;
};

// The size of the record's bitmap; not known for a null record or a record without a bitmap.
TPictureSize PictureSizeOf(const TIplBitmap* record);

class TAssistorBasic {
public:
    // Stores the view and the picture's size and places nothing.
    TAssistorBasic(TImageEnVect* view, TPictureSize picture);
    TAssistorBasic(const TAssistorBasic&) = delete;
    TAssistorBasic& operator=(const TAssistorBasic&) = delete;

    virtual std::string GetName() const;
    // Places the overlay's objects; the base places none.
    virtual void Build();
    // Records one handle while there is room (count < capacity); drops it silently otherwise.
    virtual void AddHandle(int32_t handle);
    // Points the overlay at a view and a picture's size and builds it again; objects placed in
    // another view are removed from that view first.
    virtual void Attach(TImageEnVect* view, TPictureSize picture);
    // Clears, so a deleted overlay leaves no objects in the view.
    virtual ~TAssistorBasic();

    // Removes every recorded object from the view, the last recorded first, and frees the
    // handle array (handles null, capacity and count 0). Nothing when no array is held.
    void Clear();

    TPictureSize picture;                // of the picture the overlay lies over
    TImageEnVect* view;                  // holds the objects; must outlive the overlay
    std::unique_ptr<int32_t[]> handles;  // owned, or null
    int32_t capacity = 0;                // length of handles
    int32_t count = 0;                   // handles recorded, 0 .. capacity
};
