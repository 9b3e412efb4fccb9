// A host without a QApplication: the module makes no application and no window of its own,
// and its entry points still answer.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/module/ModuleHost.h"

TEST(ModuleWithoutApplication, AnswersButOpensNoWindow) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    LoadedModule module;
    ModuleHost host(8, 8);
    EXPECT_EQ(module.version(), 30);
    EXPECT_EQ(module.Execute(host, 3), 1);
    module.svc(svcShow, 0);
    module.svc(svcImageChanged, reinterpret_cast<intptr_t>(host.images.Record(hcGetImage)));
    EXPECT_EQ(module.shutdown(), 0);
    EXPECT_TRUE(host.images.Calls().empty());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}
