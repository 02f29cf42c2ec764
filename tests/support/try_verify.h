// Waits, with the events processed, until a condition holds, and fails the test case where it does
// not hold in time: QTRY_VERIFY's job. Qt 6.8's QTRY_* macros convert their timeout to int in the
// caller's code and so warn under -Wconversion wherever they are used (mended in Qt 6.11); these
// wait through QTest::qWaitFor, which every Qt 6 has without a warning.
#pragma once

#include <QTest>

// Fails the current test case with the condition's text where expr is not true within timeoutMs.
#define TRY_VERIFY_WITH_TIMEOUT(expr, timeoutMs)                                                     \
    QVERIFY2(QTest::qWaitFor([&]() -> bool { return static_cast<bool>(expr); }, (timeoutMs)),       \
             "not true within " #timeoutMs " ms: " #expr)

// As TRY_VERIFY_WITH_TIMEOUT with QTRY_VERIFY's five seconds.
#define TRY_VERIFY(expr) TRY_VERIFY_WITH_TIMEOUT(expr, 5000)
