/*
 * Implements the overlay base, which keeps a view and a picture size and records the handles of
 * vector objects placed in that view, up to capacity. Clear removes those objects from the view,
 * and Attach and the destructor both go through it.
 */
#include "plugin/assistorBasic.h"

#include "engine/IplBitmap.h"
#include "imaging/TIEBitmap.h"
#include "view/ImageEnVect.h"

TPictureSize PictureSizeOf(const TIplBitmap* record) {
    if (record == nullptr || record->bitmap == nullptr) return {};
    return {.known = true, .width = record->bitmap->Width(), .height = record->bitmap->Height()};
}

TAssistorBasic::TAssistorBasic(TImageEnVect* view, TPictureSize picture)
    : picture(picture), view(view) {}

TAssistorBasic::~TAssistorBasic() { Clear(); }

std::string TAssistorBasic::GetName() const { return "TAssistorBasic"; }

void TAssistorBasic::Build() {}

void TAssistorBasic::AddHandle(int32_t handle) {
    if (count < capacity) handles[count++] = handle;
}

void TAssistorBasic::Attach(TImageEnVect* newView, TPictureSize newPicture) {
    // The recorded handles belong to the old view: remove them there, not from the new one.
    if (newView != view) Clear();
    view = newView;
    picture = newPicture;
    Build();
}

void TAssistorBasic::Clear() {
    if (handles == nullptr) return;
    if (view != nullptr) {
        // Walking from count - 1 down removes the newest object first. With count 0 the loop does
        // not run, and the array is still freed below.
        for (int32_t i = count - 1; i >= 0; --i) view->RemoveObject(handles[i]);
    }
    handles.reset();
    capacity = 0;
    count = 0;
}
