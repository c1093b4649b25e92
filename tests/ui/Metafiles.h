#pragma once

#include <QByteArray>
#include <QtEndian>

// The smallest metafiles that draw something: a header, one rectangle and the end record.
namespace metafiles {

inline void Put32(QByteArray& bytes, quint32 value) {
  char raw[4];
  qToLittleEndian(value, raw);
  bytes.append(raw, 4);
}

inline void Put16(QByteArray& bytes, quint16 value) {
  char raw[2];
  qToLittleEndian(value, raw);
  bytes.append(raw, 2);
}

inline QByteArray Emf() {
  QByteArray bytes;
  for (quint32 value :
       {1u, 88u, 0u, 0u, 24u, 24u, 0u, 0u, 635u, 635u, 0x464D4520u, 0x10000u, 132u, 3u}) {
    Put32(bytes, value);
  }
  Put16(bytes, 1);  // handles
  Put16(bytes, 0);
  for (quint32 value : {0u, 0u, 0u, 1024u, 768u, 320u, 240u}) {
    Put32(bytes, value);
  }
  for (quint32 value : {43u, 24u, 2u, 2u, 22u, 22u}) {  // EMR_RECTANGLE
    Put32(bytes, value);
  }
  for (quint32 value : {14u, 20u, 0u, 16u, 20u}) {  // EMR_EOF
    Put32(bytes, value);
  }
  return bytes;
}

inline QByteArray Wmf() {
  QByteArray bytes;
  // Placeable header: 100 × 100 units at 96 units per inch.
  const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 96, 0, 0};
  quint16 checksum = 0;
  for (quint16 word : placeable) {
    Put16(bytes, word);
    checksum ^= word;
  }
  Put16(bytes, checksum);
  const quint16 records[] = {1, 9, 0x0300, 0,   0,   0,  7,
                             0, 0,                            // header; size in words patched below
                             5, 0, 0x020B, 0,   0,            // SetWindowOrg 0, 0
                             5, 0, 0x020C, 100, 100,          // SetWindowExt 100 × 100
                             7, 0, 0x041B, 90,  90,  10, 10,  // Rectangle
                             3, 0, 0x0000};                   // end of file
  QByteArray body;
  for (quint16 word : records) {
    Put16(body, word);
  }
  const quint32 words = static_cast<quint32>(body.size() / 2);
  qToLittleEndian(words, body.data() + 6);
  return bytes + body;
}

}  // namespace metafiles
