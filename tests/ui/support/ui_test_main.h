// main() of the QtTest programs: runs the test object like QTEST_MAIN, and fails when no
// test function ran, so that a filter matching nothing or an empty class cannot pass.
#pragma once

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace kalvor::test {

template <typename TestObject>
int RunUiTest(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir directory;
  if (!directory.isValid()) return 1;
  // What the program keeps between runs (recent files, language, panels) goes to this run's
  // own folder, never into the settings of the user who runs the tests.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
  // The state kept at the window's ending goes to the data folder: this run's own as well.
  qputenv("XDG_DATA_HOME", directory.filePath(QStringLiteral("data")).toLocal8Bit());
  const QString tapFile = directory.filePath(QStringLiteral("results.tap"));

  QStringList arguments = app.arguments();
  if (!arguments.contains(QStringLiteral("-o"))) arguments << QStringLiteral("-o") << QStringLiteral("-,txt");
  arguments << QStringLiteral("-o") << tapFile + QStringLiteral(",tap");

  TestObject test;
  const int result = QTest::qExec(&test, arguments);

  QFile tap(tapFile);
  int ran = 0;
  if (tap.open(QIODevice::ReadOnly | QIODevice::Text)) {
    static const QRegularExpression line(QStringLiteral(R"(^(not )?ok \d+ - (\w+)\(.*?\)(.*)$)"));
    while (!tap.atEnd()) {
      const QRegularExpressionMatch match = line.match(QString::fromUtf8(tap.readLine()).trimmed());
      if (!match.hasMatch()) continue;
      const QString function = match.captured(2);
      if (function == QLatin1String("initTestCase") || function == QLatin1String("cleanupTestCase")) continue;
      if (match.captured(3).contains(QLatin1String("# SKIP"))) continue;
      ++ran;
    }
  }
  if (ran == 0) {
    std::fprintf(stderr, "no test was run\n");
    return 1;
  }
  return result;
}

}  // namespace kalvor::test

#define KALVOR_QTEST_MAIN(TestObject)                       \
  int main(int argc, char** argv) {                         \
    return kalvor::test::RunUiTest<TestObject>(argc, argv); \
  }
