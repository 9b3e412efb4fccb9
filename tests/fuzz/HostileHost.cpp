#include "fuzz/HostileHost.h"

#include <algorithm>
#include <utility>

#include "engine/Iplimageunit.h"
#include "fuzz/FuzzSupport.h"
#include "support/Pictures.h"
#include "support/RemapRig.h"
#include "tests/module/EngineReference.h"

namespace {

// Small pictures keep an input's runs fast: up to 24 x 16, the largest when the input has run
// out; a mask, a contour and a tile of up to 12 x 8 where the third byte says so. Three bytes
// of the input, so that short inputs get to actions.
std::unique_ptr<FakeHost> MakePicture(FuzzedDataProvider& in, unsigned seed) {
    const int width = 24 - in.ConsumeIntegralInRange(0, 23);
    const int height = 16 - in.ConsumeIntegralInRange(0, 15);
    const auto readOnly = in.ConsumeIntegral<uint8_t>();
    auto picture = std::make_unique<FakeHost>(width, height);
    GivePictures(*picture, width, height, seed);
    if ((readOnly & 1) != 0) {
        picture->SetBitmap(hcGetMask, PatternBitmap(width, height, ie8g, seed));
    }
    if ((readOnly & 2) != 0) {
        picture->SetBitmap(hcGetContour, PatternBitmap(width, height, ie8g, seed + 5));
    }
    if ((readOnly & 4) != 0) {
        picture->SetBitmap(
            hcGetTile, PatternBitmap(1 + readOnly / 8 % 12, 1 + (readOnly >> 5), ie8g, seed + 7));
    }
    return picture;
}

TIEPixelFormat Expected(int32_t command) {
    return command == hcGetImage || command == hcGetSource ? ie24RGB : ie8g;
}

enum class AnswerKind { honest, null, wrongSize, wrongFormat, lie, otherCommand };

}  // namespace

HostileHost::HostileHost(FuzzedDataProvider& in) : in_(in) {
    for (auto& picture : pictures_) picture = MakePicture(in_, seed_++);
    RememberImages();
}

HostileHost::~HostileHost() {
    for (TIplBitmap* record : oddRecords_) FreeWrapper(record, false);
}

intptr_t HostileHost::Callback(void* object, int32_t command, int32_t arg1, int32_t arg2) {
    return static_cast<HostileHost*>(object)->Answer(command, arg1, arg2);
}

void HostileHost::SwitchPicture() {
    current_ = (current_ + 1) % kPictures;
    RememberImages();
}

void HostileHost::Replace(int index) {
    pictures_.at(index) = MakePicture(in_, seed_++);
    RememberImages();
}

void HostileHost::Arm(int commandsAhead, std::function<void()> action) {
    armed_.push_back({commands_ + commandsAhead, std::move(action)});
}

void HostileHost::RememberImages() {
    for (int i = 0; i < kPictures; ++i) {
        images_[i] = ImageBytes(Picture(i).Bitmap(hcGetImage));
        for (int32_t command = hcGetMask; command <= hcGetTile; ++command) {
            readOnly_[i][command - hcGetMask] = ImageBytes(Picture(i).Bitmap(command));
        }
    }
}

void HostileHost::CheckImages() const {
    for (int i = 0; i < kPictures; ++i) {
        const FakeHost& picture = *pictures_[i];
        for (int32_t command = hcGetMask; command <= hcGetTile; ++command) {
            FUZZ_CHECK(ImageBytes(picture.Bitmap(command)) == readOnly_[i][command - hcGetMask] &&
                       "a mask, contour or tile changed");
        }
        FUZZ_CHECK((changing_ || ImageBytes(picture.Bitmap(hcGetImage)) == images_[i]) &&
                   "the host's image changed outside hcBeginChange .. hcEndChange");
    }
}

intptr_t HostileHost::Answer(int32_t command, int32_t arg1, int32_t arg2) {
    struct Depth {
        explicit Depth(int& d) : d(d) { ++d; }
        ~Depth() { --d; }
        int& d;
    } depth(depth_);
    ++commands_;
    CheckImages();
    if (observe) observe(command, arg1, arg2);
    if (command == hcBeginChange) {
        FUZZ_CHECK(!changing_ && "hcBeginChange inside a change");
        changing_ = true;
    }
    // Actions due now, in the order they were armed; an action may arm more.
    for (size_t i = 0; i < armed_.size();) {
        if (armed_[i].atCommand != commands_) {
            ++i;
            continue;
        }
        const std::function<void()> action = std::move(armed_[i].action);
        armed_.erase(armed_.begin() + static_cast<std::ptrdiff_t>(i));
        action();
    }
    if (command == hcEndChange) {
        FUZZ_CHECK(changing_ && "hcEndChange without hcBeginChange");
        changing_ = false;
        RememberImages();
    }
    CheckImages();
    if (command < hcGetImage || command > hcGetTile) return 0;
    return ChosenAnswer(command);
}

intptr_t HostileHost::ChosenAnswer(int32_t command) {
    // Mostly honest; an input that runs out answers honestly.
    const int choice = in_.ConsumeIntegralInRange(0, 15);
    const auto kind = choice < 10 ? AnswerKind::honest : static_cast<AnswerKind>(choice - 9);
    if (kind != AnswerKind::honest) dishonest_ = true;
    const TIEBitmap& image = *Current().Bitmap(hcGetImage);
    switch (kind) {
    case AnswerKind::null: return 0;
    case AnswerKind::wrongSize:
        return Odd(command, image.Width() + in_.ConsumeIntegralInRange(-3, 3),
                   image.Height() + in_.ConsumeIntegralInRange(-3, 3), Expected(command));
    case AnswerKind::wrongFormat:
        return Odd(command, image.Width(), image.Height(),
                   in_.PickValueInArray({ie1g, ie8p, ie8g, ie16g, ie24RGB, ie32f, ieCMYK}));
    case AnswerKind::lie: return Lie(command);
    case AnswerKind::otherCommand: return OtherCommands(command);
    default: return Honest(command);
    }
}

intptr_t HostileHost::Honest(int32_t command) const {
    const FakeHost& picture = *pictures_[current_];
    if (command == hcGetTile) return reinterpret_cast<intptr_t>(picture.Bitmap(hcGetTile));
    return reinterpret_cast<intptr_t>(picture.Record(command));
}

// A bitmap of its own, patterned where the pixel format allows; a record of it, or the bare
// bitmap for the tile.
intptr_t HostileHost::Odd(int32_t command, int width, int height, TIEPixelFormat format) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    oddBitmaps_.push_back(std::make_unique<TIEBitmap>(width, height, format));
    TIEBitmap* bitmap = oddBitmaps_.back().get();
    if (format == ie24RGB || format == ie8g) {
        CopyPixels(*PatternBitmap(width, height, format, seed_++), *bitmap);
    }
    if (command == hcGetTile) return reinterpret_cast<intptr_t>(bitmap);
    oddRecords_.push_back(WrapBitmap(bitmap));
    return reinterpret_cast<intptr_t>(oddRecords_.back());
}

// A copy of the command's bitmap behind a record that lies about it: the host's own bitmap
// stays as it is whatever the lie does.
intptr_t HostileHost::Lie(int32_t command) {
    const TIEBitmap* honest = Current().Bitmap(command);
    if (honest == nullptr) return 0;
    oddBitmaps_.push_back(Copy(*honest));
    TIEBitmap* copy = oddBitmaps_.back().get();
    if (command == hcGetTile) {
        // A bare bitmap has no header to lie with: its alpha channel does.
        copy->AlphaChannel()->SetWidth(copy->Width() + 1);
        return reinterpret_cast<intptr_t>(copy);
    }
    TIplBitmap* record = WrapBitmap(copy);
    forged_.push_back(std::make_unique<ForgedRecord>(*record));
    FreeWrapper(record, false);
    const std::vector<RecordLie> lies = RecordLies(honest->PixelFormat());
    lies[in_.ConsumeIntegralInRange<size_t>(0, lies.size() - 1)].tell(*forged_.back());
    return reinterpret_cast<intptr_t>(&forged_.back()->record);
}

// Another command's record of the same picture, among those a host may mistake for this one:
// never a read-only image where the module writes, never a bare bitmap for a record.
intptr_t HostileHost::OtherCommands(int32_t command) {
    // The commands to pick from: the image for a writable one, the writable ones for the image,
    // any record for a read-only one.
    const bool writable = command >= hcGetSource && command <= hcGetScratch;
    const int32_t first = command == hcGetImage ? hcGetSource : hcGetImage;
    const int32_t last = writable || command == hcGetImage ? hcGetScratch : hcGetContour;
    const bool among = command >= first && command <= last;
    int32_t other = in_.ConsumeIntegralInRange(first, among ? last - 1 : last);
    if (among && other >= command) ++other;
    if (command == hcGetTile) return reinterpret_cast<intptr_t>(Current().Bitmap(other));
    return reinterpret_cast<intptr_t>(Current().Record(other));
}
