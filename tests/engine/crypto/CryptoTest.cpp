/*
 * Checks the hash, checksum, cipher and Base64 functions against known answers. Binary values are
 * written as hex and turned into Bytes by FromHex, and results come back through Hex or ToString
 * for comparison. Ciphers are run both ways, with decryption having to return the plain text.
 * Wrong sizes or padding must end in CryptoError, while Base64Decode answers bad text with an
 * empty result.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"

using namespace engine::crypto;

namespace {

// Takes two digits at a time, and a single digit left at the end is dropped: abc gives the one
// byte 0xab. Text that is not hex makes std::stoi throw.
Bytes FromHex(const std::string& h) {
  Bytes b;
  for (size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return b;
}

TEST(CryptoTest, Md5KnownAnswers) {
  struct Case {
    const char* in;
    const char* hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // The input of 80 digits is longer than MD5's 64-byte block, so it also covers carrying the
  // state from one block to the next.
  for (auto& c : cases) EXPECT_EQ(Md5Hex(c.in), c.hex) << c.in;
}

TEST(CryptoTest, Crc32KnownAnswers) {
  // The check value of the reflected 0xEDB88320 polynomial, and two ends.
  EXPECT_EQ(Crc32(ToBytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32(ToBytes("")), 0u);
  EXPECT_EQ(Crc32(ToBytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

TEST(CryptoTest, Aes256CbcKnownAnswer) {
  // NIST SP 800-38A, F.2.5 / F.2.6.
  Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  // Two blocks, so the second half of the answer also depends on the chaining. Without padding the
  // input must be a multiple of 16 bytes.
  Bytes cipher = AesCbcEncrypt(key, iv, plain, Padding::None);
  EXPECT_EQ(Hex(cipher), "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
  EXPECT_EQ(AesCbcDecrypt(key, iv, cipher, Padding::None), plain);
}

TEST(CryptoTest, ZeroPaddingAddsNoBlockToWholeBlocks) {
  Bytes key = ToBytes("0123456789abcdefghijklmnopqrstuv");
  Bytes iv(16, 7);
  struct Case {
    size_t len, cipherLen, base64Len;
  } cases[] = {{0, 0, 0}, {1, 16, 24}, {16, 16, 24}, {17, 32, 44}};
  // The cipher length is the input rounded up to 16, and Base64 makes 4 characters of every 3
  // bytes begun: 17 bytes give 32, then 11 groups, so 44.
  for (auto& c : cases) {
    Bytes plain(c.len, 'x');
    Bytes cipher = AesCbcEncrypt(key, iv, plain, Padding::Zero);
    EXPECT_EQ(cipher.size(), c.cipherLen) << c.len;
    EXPECT_EQ(Base64Encode(cipher).size(), c.base64Len) << c.len;
    Bytes back = AesCbcDecrypt(key, iv, cipher, Padding::Zero);
    // Zero padding does not record how much was added, so the length has to be known from
    // elsewhere. Cutting to it removes zeros that may be left.
    back.resize(c.len);
    EXPECT_EQ(back, plain);
  }
  // PKCS #7 stores the pad length in the padding itself, so no cut is needed here.
  EXPECT_EQ(ToString(AesCbcDecrypt(key, iv, AesCbcEncrypt(key, iv, ToBytes("hello"), Padding::Pkcs7), Padding::Pkcs7)),
            "hello");
}

TEST(CryptoTest, DesEcbKnownAnswer) {
  // The classic worked example of the DES standard.
  Bytes key = FromHex("133457799bbcdff1");
  Bytes plain = FromHex("0123456789abcdef");
  Bytes cipher = DesEcbEncrypt(key, plain, Padding::None);
  EXPECT_EQ(Hex(cipher), "85e813540f0ab405");
  EXPECT_EQ(DesEcbDecrypt(key, cipher, Padding::None), plain);
  // Two identical blocks encrypt identically in ECB.
  Bytes two = DesEcbEncrypt(key, FromHex("0123456789abcdef0123456789abcdef"), Padding::None);
  EXPECT_EQ(Hex(two), "85e813540f0ab40585e813540f0ab405");
  Bytes padded = DesEcbEncrypt(key, ToBytes("reward"), Padding::Pkcs7);
  // Six bytes and two of padding fill one DES block.
  EXPECT_EQ(padded.size(), 8u);
  EXPECT_EQ(ToString(DesEcbDecrypt(key, padded, Padding::Pkcs7)), "reward");
}

TEST(CryptoTest, BadInputsAreErrorsNotCrashes) {
  Bytes iv(16, 0);
  // In turn: a 15-byte key, an 8-byte IV, 5 bytes without padding, and a 20-byte cipher text that
  // is no multiple of 16.
  EXPECT_THROW(AesCbcEncrypt(Bytes(15, 1), iv, Bytes(16), Padding::None), CryptoError);
  EXPECT_THROW(AesCbcEncrypt(Bytes(32, 1), Bytes(8), Bytes(16), Padding::None), CryptoError);
  EXPECT_THROW(AesCbcEncrypt(Bytes(32, 1), iv, Bytes(5), Padding::None), CryptoError);
  EXPECT_THROW(AesCbcDecrypt(Bytes(32, 1), iv, Bytes(20), Padding::Zero), CryptoError);
  // The plain block ends in 0, while a PKCS #7 pad byte must be 1 to 16, so removing the padding
  // fails.
  EXPECT_THROW(AesCbcDecrypt(Bytes(32, 1), iv, AesCbcEncrypt(Bytes(32, 1), iv, Bytes(16, 0), Padding::None),
                             Padding::Pkcs7),
               CryptoError);
  EXPECT_THROW(DesEcbEncrypt(Bytes(7, 1), Bytes(8), Padding::None), CryptoError);
}

TEST(CryptoTest, Base64) {
  struct Case {
    const char* plain;
    const char* enc;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},          {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (auto& c : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(c.plain)), c.enc);
    auto back = Base64Decode(c.enc);
    ASSERT_TRUE(back) << c.enc;
    EXPECT_EQ(ToString(*back), c.plain);
  }
  // The length 3 is passed because the text holds zero bytes, at which a plain C string would end.
  EXPECT_EQ(ToString(*Base64Decode("AP8A")), std::string("\0\xff\0", 3));
  // Refused are a wrong length, data after the padding, too much padding, a foreign character and
  // a blank.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!A==", "Zm 9v"}) EXPECT_FALSE(Base64Decode(bad)) << bad;
}

}  // namespace
