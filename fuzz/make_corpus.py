#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_date_check into fuzz/corpus/, one file per case.

Each file is one input: a byte for the month index, a byte for the day index, then the year text.
An index i in -3..14 (month) or -3..33 (day) is stored as the byte i + 3. Run it again after
changing the cases; it replaces the whole folder.
"""

import pathlib
import shutil

JAN, FEB, APR, JUN, SEP, NOV, DEC = 0, 1, 3, 5, 8, 10, 11
NONE = -1

# (file name, month index, day index, year text): the edge cases of the conversion and the check.
CASES = [
    ("missing-year-text", JAN, 0, b""),
    ("missing-month-letters-year", NONE, 0, b"abcd"),
    ("missing-day-year-below-range", APR, NONE, b"1800"),
    ("missing-both-lists", NONE, NONE, b"2000"),
    ("one-blank-is-letters", JAN, 0, b" "),
    ("first-covered-year", JAN, 0, b"1901"),
    ("last-covered-year", DEC, 30, b"2099"),
    ("zero-below-range", JAN, 0, b"0"),
    ("negative-below-range", JAN, 0, b"-5"),
    ("plus-sign-below-range", JAN, 0, b"+999"),
    ("leading-blank-skipped", JAN, 0, b" 199"),
    ("year-above-range", JAN, 0, b"2100"),
    ("letter-inside-digits", JAN, 0, b"19a5"),
    ("blank-inside-digits", JAN, 0, b"19 5"),
    ("trailing-blank", JAN, 0, b"199 "),
    ("leading-tab-is-not-blank", JAN, 0, b"\t199"),
    ("hex-first-covered-year", JAN, 0, b"$76D"),
    ("hex-last-covered-year", DEC, 30, b"$833"),
    ("hex-lower-case-2000", FEB, 28, b"$7d0"),
    ("dollar-alone", JAN, 0, b"$"),
    ("sign-alone", JAN, 0, b"-"),
    ("sign-then-hex", JAN, 0, b"-$7D0"),
    ("hex-sign-after-dollar", JAN, 0, b"$-7D0"),
    ("int16-overflow", JAN, 0, b"32768"),
    ("int16-lowest", JAN, 0, b"-32768"),
    ("int32-highest", JAN, 0, b"2147483647"),
    ("int32-overflow", JAN, 0, b"2147483648"),
    ("int32-lowest-hex", JAN, 0, b"-$80000000"),
    ("int32-overflow-hex", JAN, 0, b"$80000000"),
    ("many-leading-zeros", JAN, 0, b"000000000000000000002000"),
    ("nul-after-digits", JAN, 0, b"2000\x00"),
    ("byte-above-127", JAN, 0, b"20\xe400"),
    ("april-31", APR, 30, b"2000"),
    ("june-31", JUN, 30, b"2000"),
    ("september-31", SEP, 30, b"2000"),
    ("november-31", NOV, 30, b"2000"),
    ("april-30", APR, 29, b"2000"),
    ("april-31-year-below-range", APR, 30, b"1900"),
    ("december-31", DEC, 30, b"1999"),
    ("february-30", FEB, 29, b"2000"),
    ("february-31", FEB, 30, b"2004"),
    ("february-29-1999", FEB, 28, b"1999"),
    ("february-29-2000", FEB, 28, b"2000"),
    ("february-29-1904", FEB, 28, b"1904"),
    ("march-31-1902-highest-day-value", 2, 30, b"1902"),
    ("september-1-1901-lowest-day-value", SEP, 0, b"1901"),
    ("month-index-past-december", 12, 0, b"2000"),
    ("month-index-minus-two", -2, 0, b"2000"),
    ("day-index-past-31", JAN, 31, b"2000"),
    ("day-index-minus-three", JAN, -3, b"2000"),
]


def main():
    folder = pathlib.Path(__file__).resolve().parent / "corpus"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    for name, month, day, text in CASES:
        assert -3 <= month <= 14 and -3 <= day <= 33, name
        (folder / name).write_bytes(bytes([month + 3, day + 3]) + text)
    print(f"wrote {len(CASES)} inputs to {folder}")


if __name__ == "__main__":
    main()
