#!/usr/bin/env python3
"""Frames as another implementation writes them: Python's own struct, zlib and json.

  frames.py make DIR        writes the fixtures the codec tests decode (python-frames.bin,
                            python-message.json); run once, the output is committed
  frames.py echo IN OUT     reads every frame of IN, checks it follows the layout and carries one
                            JSON object, and writes the same messages to OUT as frames of its own
"""

import json
import os
import struct
import sys
import zlib

WIDE, COMPRESSED = 0x80, 0x40


def envelope(items, element_type, message_type=0):
    return {"entityType": 3, "messageType": message_type, "elementType": element_type, "jsonObj": items}


def frame(class_id, receiver_id, payload):
    n = len(payload)
    flag = (COMPRESSED if n > 100 else 0) | (WIDE if n >= 32768 else 0)
    length = '>i' if flag & WIDE else '>h'
    out = struct.pack('>Biq', flag, class_id, receiver_id) + struct.pack(length, n)
    if flag & COMPRESSED:
        body = zlib.compress(payload, 9)
        if not flag & WIDE and len(body) > 32767:
            raise ValueError('compressed body does not fit a 2-byte length')
        out += struct.pack(length, len(body)) + body
    else:
        out += payload
    return out


def dumps(obj, ascii_only):
    return json.dumps(obj, separators=(',', ':'), ensure_ascii=ascii_only).encode('utf-8')


def fixtures():
    bonus = [{"classID": 0x20004D, "bonusType": t, "chipAmount": 1000 * t, "multiplier": 1.5} for t in (1, 4)]
    user = {"classID": 0x20001B, "receiverID": 0, "playerID": 8812345678, "firstUser": True,
            "name": "Priyā \U0001F0CF", "bonusInfo": envelope(bonus, 12, 0x20004D), "loginCnt": 3,
            "isPaidUser": False, "fbBonusChips": 5000000000}
    downtime = {"classID": 0x100009, "duration": 90000}
    broadcast = {"classID": 0x10000A, "message": "jackpot",
                 "params": envelope(["Ravindra", "250000", "na"], 11),
                 "broadcastCriteria": {"classID": 0x10000B, "messageType": 1, "fbUid": 0, "templateId": 42}}
    templates = [{"classID": 0x300005, "templateID": i, "ante": 10 * i, "minBuyin": 100 * i,
                  "maxBuyin": 1000 * i, "fixedLimit": i % 3, "permium": i % 2 == 0, "maxPlayer": 5,
                  "smallBlind": i, "variationList": envelope([1, 2, 3], 6)} for i in range(300)]
    all_templates = {"classID": 0x300004, "getAllTemplate": envelope(templates, 12, 0x300005)}
    popups = {"classID": 0x20006B, "popupMessages": envelope([
        {"classID": 0x20006A, "type": 1, "priority": 0.5, "image": "rate.png", "newRates": True},
        {"classID": 0x2000A0, "type": 9, "priority": 2.0, "popUpStatus": 1, "videoAdsCount": 2}], 12, 0x20006A)}
    stream = b''.join([
        frame(0x20001B, 0, dumps(user, True)),
        frame(0x100009, -1, dumps(downtime, True)),
        frame(0x10000A, 123456789, dumps(broadcast, False)),
        frame(0x300004, 7, dumps(all_templates, True)),
        frame(0x20006B, 0, dumps(popups, False)),
    ])
    limit = {"isLoginAllowed": False, "thresholdValueFB": 3, "text": "Too many accounts on \"this\" device\n",
             "imageURL": "https://example.invalid/limit.png", "firstLogin": True, "textId": -7}
    return stream, dumps(limit, True)


def read_frames(data):
    at = 0
    while at < len(data):
        flag, class_id, receiver_id = struct.unpack_from('>Biq', data, at)
        at += 13
        if flag & 0x3F:
            raise ValueError(f'unknown flag bits {flag:#x}')
        width, fmt = (4, '>i') if flag & WIDE else (2, '>h')
        (n,) = struct.unpack_from(fmt, data, at)
        at += width
        if (n > 100) != bool(flag & COMPRESSED) or (n >= 32768) != bool(flag & WIDE):
            # The one allowed exception: a short payload whose compressed form needs 4-byte fields.
            if not (flag == WIDE | COMPRESSED and 100 < n < 32768):
                raise ValueError(f'flag {flag:#x} does not fit a payload of {n} bytes')
        if flag & COMPRESSED:
            (c,) = struct.unpack_from(fmt, data, at)
            at += width
            if flag == WIDE | COMPRESSED and n < 32768 and c <= 32767:
                raise ValueError('4-byte fields for a body that fits 2 bytes')
            payload = zlib.decompress(data[at:at + c])
            at += c
        else:
            payload = data[at:at + n]
            at += n
        if len(payload) != n:
            raise ValueError(f'payload of {len(payload)} bytes, header says {n}')
        yield class_id, receiver_id, payload


def check_envelopes(value):
    if isinstance(value, list):
        for item in value:
            check_envelopes(item)
    elif isinstance(value, dict):
        if 'entityType' in value:
            keys = [k for k in value if k in ('entityType', 'messageType', 'elementType', 'jsonObj')]
            expected = [k for k in ('entityType', 'messageType', 'elementType', 'jsonObj') if k in value]
            if keys != expected or keys[:2] != ['entityType', 'messageType']:
                raise ValueError(f'envelope keys out of order: {keys}')
        if 'receivedTimeDiff' in value:
            raise ValueError('receivedTimeDiff was written')
        for item in value.values():
            check_envelopes(item)


def echo(src, dst):
    with open(src, 'rb') as f:
        data = f.read()
    out = []
    count = 0
    for class_id, receiver_id, payload in read_frames(data):
        message = json.loads(payload.decode('utf-8'))
        if not isinstance(message, dict) or message.get('classID') != class_id:
            raise ValueError(f'frame {class_id:#x} does not carry its own message')
        check_envelopes(message)
        out.append(frame(class_id, receiver_id, dumps(message, count % 2 == 0)))
        count += 1
    with open(dst, 'wb') as f:
        f.write(b''.join(out))
    print(f'{count} frames read and written back')


def main(argv):
    if len(argv) == 2 and argv[0] == 'make':
        stream, message = fixtures()
        with open(os.path.join(argv[1], 'python-frames.bin'), 'wb') as f:
            f.write(stream)
        with open(os.path.join(argv[1], 'python-message.json'), 'wb') as f:
            f.write(message)
        return 0
    if len(argv) == 3 and argv[0] == 'echo':
        echo(argv[1], argv[2])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
