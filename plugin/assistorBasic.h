// The base of the overlays the tool window lays over its view: it remembers the handles of the
// vector objects it placed and removes them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct TIplBitmap;
class TImageEnVect;

class TAssistorBasic {
public:
    // Stores both pointers and places nothing.
    TAssistorBasic(TImageEnVect* view, TIplBitmap* image);
    TAssistorBasic(const TAssistorBasic&) = delete;
    TAssistorBasic& operator=(const TAssistorBasic&) = delete;

    virtual std::string GetName() const;
    // Places the overlay's objects; the base places none.
    virtual void Build();
    // Records one handle while there is room (count < capacity); drops it silently otherwise.
    virtual void AddHandle(int32_t handle);
    // Points the overlay at a view and a picture and builds it again; objects placed in another
    // view are removed from that view first.
    virtual void Attach(TImageEnVect* view, TIplBitmap* image);
    // Clears, so a deleted overlay leaves no objects in the view.
    virtual ~TAssistorBasic();

    // Removes every recorded object from the view, the last recorded first, and frees the
    // handle array (handles null, capacity and count 0). Nothing when no array is held.
    void Clear();

    TIplBitmap* image;                   // only its bitmap's width and height are read
    TImageEnVect* view;                  // holds the objects; must outlive the overlay
    std::unique_ptr<int32_t[]> handles;  // owned, or null
    int32_t capacity = 0;                // length of handles
    int32_t count = 0;                   // handles recorded, 0 .. capacity
};
