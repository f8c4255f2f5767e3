/*
 * Moves the whole process into throw-away folders by changing its environment variables and
 * working folder, and puts both back in the destructor. Two objects alive at once must end in
 * reverse order, since each restores what it found.
 */
#include "test_environment.h"

#include <QDir>
#include <QFile>

namespace vantrel::test {

TestEnvironment::TestEnvironment() : previousFolder_(QDir::currentPath())
{
    EXPECT_TRUE(dir_.isValid());
    auto made = [&](const char *name) {
        const QString folder = QDir(dir_.path()).absoluteFilePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        // The XDG rules want a runtime folder that its owner alone can use.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Resolves symbolic links, as the system does when it reports the working folder.
        return QDir(folder).canonicalPath();
    };
    home_ = made("home");
    config_ = made("config");
    data_ = made("data");
    const QString user = made("user");
    const struct {
        const char *name;
        QString value;
    } variables[] = {
        {"XDG_CONFIG_HOME", config_},         {"XDG_DATA_HOME", data_},          {"HOME", user},
        {"WINEPREFIX", winePrefix()},         {"XDG_STATE_HOME", made("state")}, {"XDG_CACHE_HOME", made("cache")},
        {"XDG_RUNTIME_DIR", made("runtime")},
    };
    for (const auto &variable : variables) {
        // qgetenv() gives an empty value for unset variables too, hence the separate flag.
        previous_.push_back({variable.name, qgetenv(variable.name), qEnvironmentVariableIsSet(variable.name)});
        qputenv(variable.name, variable.value.toUtf8());
    }
    QDir::setCurrent(home_);
}

TestEnvironment::~TestEnvironment()
{
    // Leaves the temporary folder before dir_, destroyed after this body, removes it.
    QDir::setCurrent(previousFolder_);
    for (const Variable &variable : previous_) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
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
    // ASSERT_TRUE returns from this helper only; the calling test runs on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << "cannot write " << path.toStdString();
    file.write(bytes);
}

QString fixturePath(const QString &name) { return QStringLiteral(VANTREL_FIXTURES "/") + name; }

} // namespace vantrel::test
