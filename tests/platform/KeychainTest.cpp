#include "common/TestMain.h"
#include "platform/mac/os/Keychain.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Platform::Mac::Os::Keychain;

namespace {

TEST(Keychain, SealsAndOpensSecrets)
{
    for (const QByteArray& secret : {QByteArray("eyJhbGciOiJIUzI1NiJ9.payload.sig"), QByteArray(""),
                                     QByteArray(4096, 'x'), QByteArray("with\0zero", 9)}) {
        const QByteArray sealed = Keychain::protect(secret);
        ASSERT_TRUE(Keychain::isProtected(sealed));
        if (!secret.isEmpty()) {
            EXPECT_FALSE(sealed.contains(secret));
        }
        EXPECT_EQ(Keychain::unprotect(sealed), secret);
    }
    // A fresh nonce each time: equal secrets do not look equal on disk.
    EXPECT_NE(Keychain::protect("same"), Keychain::protect("same"));
}

TEST(Keychain, KeyFileIsPrivateToTheUser)
{
    Keychain::protect("make sure the key exists");
    const QString path = Keychain::keyFilePath();
    EXPECT_TRUE(path.startsWith(TestEnv::home()));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(Keychain, ClearValuesPassAndTamperedOnesFail)
{
    EXPECT_EQ(Keychain::unprotect("plain-legacy-token"), QByteArray("plain-legacy-token"));

    QByteArray sealed = Keychain::protect("secret-token");
    sealed[sealed.size() - 1] = static_cast<char>(sealed[sealed.size() - 1] ^ 1);
    EXPECT_TRUE(Keychain::unprotect(sealed).isEmpty());
    EXPECT_TRUE(Keychain::unprotect(Keychain::protect("secret-token").left(10)).isEmpty());
}

} // namespace
