// An engine with an 8-bit gray intensity image and two float maps of its size, for calling the
// displacement functions directly.
#pragma once

#include <cstring>
#include <vector>

#include "engine/Iplimageunit.h"
#include "engine/Tesselate.h"
#include "imaging/TIEBitmap.h"
#include "ipl/Ipl.h"

struct MapRig {
    MapRig(int width, int height) : gray(width, height, ie8g) {
        record = WrapBitmap(&gray);
        engine.intensity = record;
        engine.maxX = width - 1;
        engine.maxY = height - 1;
        engine.xMap = CreateIplHeader(width, height, kIplType32Float);
        engine.yMap = CreateIplHeader(width, height, kIplType32Float);
        iplAllocateImageFP(engine.xMap, 1, -1.0f);
        iplAllocateImageFP(engine.yMap, 1, -1.0f);
        engine.boostX = engine.boostY = 1.0f;
    }
    ~MapRig() {
        iplDeallocate(engine.xMap, IPL_IMAGE_ALL);
        iplDeallocate(engine.yMap, IPL_IMAGE_ALL);
        FreeWrapper(record, false);
    }
    MapRig(const MapRig&) = delete;
    MapRig& operator=(const MapRig&) = delete;

    // Intensities row by row as seen on screen, top row first.
    void SetScreenRows(const std::vector<std::vector<int>>& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                gray.ScanLine(static_cast<int>(r))[c] = static_cast<uint8_t>(rows[r][c]);
            }
        }
    }
    void Fill(int value) { gray.Fill(value); }
    uint8_t* Bits() { return record->bits; }

    // Map entries of pixel (x, buffer row y).
    float X(int x, int y) const { return Entry(engine.xMap, x, y); }
    float Y(int x, int y) const { return Entry(engine.yMap, x, y); }

    static float Entry(const IplImage* map, int x, int y) {
        float value;
        std::memcpy(&value, map->imageData + y * map->widthStep + x * 4, sizeof value);
        return value;
    }

    TIEBitmap gray;
    TIplBitmap* record = nullptr;
    TTesselate engine{THostCallback{}, TProgressEvent{}};
};
