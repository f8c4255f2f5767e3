#include "test_environment.h"

#include <QDir>
#include <QFile>

namespace vantrel::test {

TestEnvironment::TestEnvironment()
    : previousFolder_(QDir::currentPath()), previousConfig_(qgetenv("XDG_CONFIG_HOME")),
      previousData_(qgetenv("XDG_DATA_HOME")), hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      hadData_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    EXPECT_TRUE(dir_.isValid());
    home_ = QDir(dir_.path()).absoluteFilePath(QStringLiteral("home"));
    config_ = QDir(dir_.path()).absoluteFilePath(QStringLiteral("config"));
    QDir().mkpath(home_);
    data_ = QDir(dir_.path()).absoluteFilePath(QStringLiteral("data"));
    QDir().mkpath(config_);
    QDir().mkpath(data_);
    home_ = QDir(home_).canonicalPath();
    config_ = QDir(config_).canonicalPath();
    data_ = QDir(data_).canonicalPath();
    qputenv("XDG_CONFIG_HOME", config_.toUtf8());
    qputenv("XDG_DATA_HOME", data_.toUtf8());
    QDir::setCurrent(home_);
}

TestEnvironment::~TestEnvironment()
{
    QDir::setCurrent(previousFolder_);
    if (hadConfig_)
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (hadData_)
        qputenv("XDG_DATA_HOME", previousData_);
    else
        qunsetenv("XDG_DATA_HOME");
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "cannot read " << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << "cannot write " << path.toStdString();
    file.write(bytes);
}

QString fixturePath(const QString &name) { return QStringLiteral(VANTREL_FIXTURES "/") + name; }

} // namespace vantrel::test
