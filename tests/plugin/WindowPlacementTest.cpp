// Where the tool window lies: the fit into the screen's available area and the centring, from
// tables of frames; then a real window that grows past the screen's right edge.
#include "plugin/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <string>

namespace {

struct FitRow {
    const char* name;
    QRect frame;
    QRect area;
    QPoint topLeft;  // where the fitted frame lies
};

class FitIntoArea : public testing::TestWithParam<FitRow> {};

TEST_P(FitIntoArea, MovesAsFarAsNeededAndNoFurther) {
    const FitRow& row = GetParam();
    const QRect fitted = FittedInto(row.frame, row.area);
    EXPECT_EQ(fitted.topLeft(), row.topLeft);
    EXPECT_EQ(fitted.size(), row.frame.size()) << "only moved, never resized";
}

const QRect kDesk(0, 0, 1000, 800);

INSTANTIATE_TEST_SUITE_P(
    Rows, FitIntoArea,
    testing::Values(FitRow{"AlreadyInside", {100, 100, 300, 200}, kDesk, {100, 100}},
                    FitRow{"TouchingTheRightEdge", {700, 100, 300, 200}, kDesk, {700, 100}},
                    FitRow{"PastTheRightEdge", {900, 100, 300, 200}, kDesk, {700, 100}},
                    FitRow{"PastTheBottomEdge", {100, 700, 300, 200}, kDesk, {100, 600}},
                    FitRow{"PastBothEdges", {900, 700, 300, 200}, kDesk, {700, 600}},
                    FitRow{"LeftOfTheArea", {-50, -20, 300, 200}, kDesk, {0, 0}},
                    // Larger than the area: the title bar and the left column stay reachable.
                    FitRow{"WiderThanTheArea", {200, 100, 1200, 200}, kDesk, {0, 100}},
                    FitRow{"ASecondScreenWithAPanel",
                           {3000, 50, 400, 300},
                           {1920, 24, 1280, 1000},
                           {2800, 50}}),
    [](const testing::TestParamInfo<FitRow>& info) { return std::string(info.param.name); });

struct CentreRow {
    const char* name;
    QSize frame;
    QRect host;
    QPoint topLeft;
};

class CentreOnTheHost : public testing::TestWithParam<CentreRow> {};

TEST_P(CentreOnTheHost, WithinTheArea) {
    const CentreRow& row = GetParam();
    EXPECT_EQ(CentredOn(row.frame, row.host, kDesk).topLeft(), row.topLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CentreOnTheHost,
    testing::Values(CentreRow{"RoomAround", {300, 200}, {100, 100, 600, 400}, {250, 200}},
                    // The slice mode's width over a host at the screen's right edge.
                    CentreRow{"HostAtTheRightEdge", {926, 300}, {600, 100, 400, 400}, {74, 150}},
                    CentreRow{"HostAtTheTopLeft", {500, 300}, {0, 0, 200, 100}, {0, 0}}),
    [](const testing::TestParamInfo<CentreRow>& info) { return std::string(info.param.name); });

// A window near the screen's right edge that grows past it comes back just far enough; one
// that still fits after growing stays where it is.
TEST(KeepWithinScreen, AWindowThatGrowsPastTheEdgeComesBackJustEnough) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(200, 150);
    window.show();
    KeepWithinScreen(window);
    window.move(area.right() - 400, area.top() + 40);
    QApplication::processEvents();
    const QPoint start = window.frameGeometry().topLeft();

    window.resize(250, 150);
    QApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), start) << "still whole: not moved";

    window.resize(600, 150);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "within the available area";
    EXPECT_EQ(window.frameGeometry().right(), area.right()) << "moved no further than needed";
    EXPECT_EQ(window.frameGeometry().top(), start.y()) << "not moved up";
    EXPECT_EQ(window.width(), 600) << "its size is kept";
}

}  // namespace
