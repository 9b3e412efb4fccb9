#include "host/HostDocument.h"

const HostDocument::Entry HostDocument::kAnswers[] = {
    {hcClosed, &HostDocument::OnClosed},           {hcGetImage, &HostDocument::AnswerRecord},
    {hcGetSource, &HostDocument::AnswerSource},    {hcGetIntensity, &HostDocument::AnswerRecord},
    {hcGetScratch, &HostDocument::AnswerRecord},   {hcGetMask, &HostDocument::AnswerRecord},
    {hcGetContour, &HostDocument::AnswerRecord},   {hcGetTile, &HostDocument::AnswerTile},
    {hcBeginChange, &HostDocument::OnBeginChange}, {hcUndo, &HostDocument::OnUndo},
    {hcEndChange, &HostDocument::OnEndChange},
};

HostDocument::HostDocument(QObject* parent) : QObject(parent) {}

HostDocument::~HostDocument() = default;

std::unique_ptr<ImageSet> HostDocument::Replace(std::unique_ptr<ImageSet> images) {
    history_.Clear();
    std::swap(images_, images);
    return images;
}

TIplBitmap* HostDocument::CurrentRecord() const {
    return images_ != nullptr ? images_->Record(hcGetImage) : nullptr;
}

intptr_t HostDocument::Answer(int32_t command, int32_t arg1, int32_t /*arg2*/) noexcept {
    try {
        for (const Entry& entry : kAnswers) {
            if (entry.command == command) return (this->*entry.answer)(command, arg1);
        }
    } catch (...) {
        // Out of memory for an undo copy or a slot that threw: the module gets "nothing".
    }
    return 0;
}

bool HostDocument::Undo() {
    if (images_ == nullptr) return false;
    images_->SourceMayDiffer();
    if (!history_.RestoreNewest(images_->Image())) return false;
    emit imageChanged();
    return true;
}

intptr_t HostDocument::AnswerRecord(int32_t command, int32_t) {
    return images_ != nullptr ? reinterpret_cast<intptr_t>(images_->Record(command)) : 0;
}

// The source is a copy of the current image when it is asked for; a previous run may have
// left intermediate results in it. Once handed out, the module may overwrite it.
intptr_t HostDocument::AnswerSource(int32_t command, int32_t arg1) {
    if (images_ == nullptr) return 0;
    images_->RefreshSource();
    images_->SourceMayDiffer();
    return AnswerRecord(command, arg1);
}

intptr_t HostDocument::AnswerTile(int32_t, int32_t) {
    return images_ != nullptr ? reinterpret_cast<intptr_t>(images_->Tile()) : 0;
}

intptr_t HostDocument::OnClosed(int32_t, int32_t cookie) {
    if (cookie == kCloseCookie) emit toolWindowClosed();
    return 0;
}

intptr_t HostDocument::OnBeginChange(int32_t, int32_t) {
    if (images_ == nullptr) return 0;
    images_->SourceMayDiffer();
    history_.BeginChange(images_->Image());
    return 0;
}

intptr_t HostDocument::OnUndo(int32_t, int32_t) {
    Undo();
    return 0;
}

intptr_t HostDocument::OnEndChange(int32_t, int32_t) {
    history_.EndChange();
    emit imageChanged();
    return 0;
}
