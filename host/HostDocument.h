// The host's side of the callback contract: the open picture's images, answered by command,
// and the undo history that commands 21 and 22 drive.
#pragma once

#include <cstdint>
#include <memory>

#include <QObject>

#include "engine/HostCallback.h"
#include "host/ImageSet.h"
#include "host/UndoHistory.h"

class HostDocument : public QObject {
    Q_OBJECT

public:
    // The cookie the host gives the tool window and expects back with command 0.
    static constexpr int32_t kCloseCookie = 0x7E55;

    explicit HostDocument(QObject* parent = nullptr);
    ~HostDocument() override;

    // Takes a new picture and hands back the one it replaces: keep that alive until the module
    // has been told of the new record. The history goes with the old picture.
    std::unique_ptr<ImageSet> Replace(std::unique_ptr<ImageSet> images);
    ImageSet* Images() const { return images_.get(); }
    // The current image's record, or null with no picture.
    TIplBitmap* CurrentRecord() const;

    THostCallback Callback() { return THostCallback::Bind<&HostDocument::Answer>(this); }
    // Answers a command of the module; never throws, as it runs inside the module's calls.
    intptr_t Answer(int32_t command, int32_t arg1, int32_t arg2) noexcept;

    // Restores the newest copy into the current image in place (the menu's Undo and
    // command 22). False when there is nothing to restore.
    bool Undo();
    const UndoHistory& History() const { return history_; }
    void SetHistory(UndoHistory history) { history_ = std::move(history); }

signals:
    // The current image's pixels changed: a change finished or an undo restored a copy.
    void imageChanged();
    // The user closed the tool window; the module frees it once this returns.
    void toolWindowClosed();

private:
    using Answerer = intptr_t (HostDocument::*)(int32_t command, int32_t arg1);
    struct Entry {
        int32_t command;
        Answerer answer;
    };
    static const Entry kAnswers[];

    intptr_t AnswerRecord(int32_t command, int32_t arg1);
    intptr_t AnswerSource(int32_t command, int32_t arg1);
    intptr_t AnswerTile(int32_t command, int32_t arg1);
    intptr_t OnClosed(int32_t command, int32_t cookie);
    intptr_t OnBeginChange(int32_t command, int32_t arg1);
    intptr_t OnUndo(int32_t command, int32_t arg1);
    intptr_t OnEndChange(int32_t command, int32_t arg1);

    std::unique_ptr<ImageSet> images_;
    UndoHistory history_;
};
