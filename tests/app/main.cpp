#include <QCoreApplication>

#include <gtest/gtest.h>

// Thread and future tests need an application object for the event loops they start.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
