// Test helper: prints, one a line, the MIME type that the shared MIME
// database on XDG_DATA_DIRS gives each file named, by its name and contents,
// as a file manager built on Qt sees it.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QMimeDatabase database;
  for (int i = 1; i < argc; ++i) {
    const QMimeType type = database.mimeTypeForFile(QString::fromLocal8Bit(argv[i]));
    std::printf("%s\n", type.name().toLocal8Bit().constData());
  }
  return 0;
}
