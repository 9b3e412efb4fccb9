// Records that lie about their bitmaps, as a careless or hostile host may hand them out, each
// with the rule of the record check that turns it away; and the bytes a refused run must leave
// as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/RecordCheck.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

// A copy of a host's record with a header of its own, so that a lie leaves the host's record
// honest.
struct ForgedRecord {
    explicit ForgedRecord(const TIplBitmap& honest) : record(honest), header(*honest.header) {
        record.header = &header;
    }
    ForgedRecord(const ForgedRecord&) = delete;
    ForgedRecord& operator=(const ForgedRecord&) = delete;

    TIplBitmap record;
    IplImage header;
};

struct RecordLie {
    const char* name;
    Refusal refusal;
    // Makes the copy lie; some lies change the bitmap itself (its size, its buffer, its alpha
    // channel) and leave the record as it was made.
    std::function<void(ForgedRecord&)> tell;
};

// Every lie, for a record of an ie24RGB or an ie8g bitmap.
std::vector<RecordLie> RecordLies(TIEPixelFormat format);

// Every byte of a bitmap and of its alpha channel, with their sizes and pixel formats; empty
// for none.
std::vector<uint8_t> ImageBytes(const TIEBitmap* bitmap);

// Test messages name the rule.
inline void PrintTo(Refusal refusal, std::ostream* os) { *os << RefusalName(refusal); }
