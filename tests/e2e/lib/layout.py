"""The standard layout of the parameter file, written from its rules, for
building expected files of the end-to-end cases."""

NAMES = ["KeyFile", "SampleFile", "ResultFile", "NoteFile", "PositionFile",
         "UserLanguage", "TextLanguage", "AssociationLimit", "MinWordLength",
         "JokerState", "InputChange", "PreFilter", "CompareMethod",
         "DistinctHits", "Alphabet", "Conversion", "WordType", "WordChecking",
         "FrameFactor", "FrameSeeking", "CollectionState", "CollectionMode",
         "LabelPart", "MemoPart", "KeyMemo", "SampleMemo", "HitPart",
         "SeekingMethod", "TestLevel"]

WORDS = {
    "UserLanguage": ["English", "Magyar"],
    "TextLanguage": ["Alien", "English", "French", "German", "Italian", "Hungarian"],
    "PreFilter": ["NoFilter", "byLength", "byCharSet", "Strong"],
    "CompareMethod": ["NoCompare", "SubString", "Quantitative", "Associative", "Associative2"],
    "FrameSeeking": ["FirstFrame", "NextFrame", "MaxFrame"],
    "Alphabet": ["Conventional", "Extended", "Extreme"],
    "Conversion": ["None", "English", "CentralEurope", "AccentFree"],
    "WordType": ["Normal", "LongWords"],
    "WordChecking": ["FullWord", "FrameUsage"],
    "SeekingMethod": ["FirstHit", "NextHit", "LastHit", "PredHit", "AllHits"],
    "JokerState": ["On", "Off"], "InputChange": ["On", "Off"], "DistinctHits": ["On", "Off"],
    "LabelPart": ["NoLabel", "withLabel", "OnlyLabel"],
    "MemoPart": ["NoMemo", "KeyMemo", "SampleMemo", "FullMemo"],
    "KeyMemo": ["KeyWord", "KeyFileName"],
    "SampleMemo": ["SampleWord", "SampleFileName"],
    "HitPart": ["NoHit", "KeyHit", "SampleHit"],
    "CollectionState": ["KeyState", "AntiKeyState"],
    "CollectionMode": ["WordMode", "LineMode"],
}

NUMBERS = {"AssociationLimit": "[ 0-100 ]", "MinWordLength": "[ 1-255 ]",
           "FrameFactor": "[ 1-999 ]", "TestLevel": "[ 0-99 ]"}

DEFAULTS = {
    "KeyFile": "$TERPIX4.KEY", "SampleFile": "$TERPIX4.SAM",
    "ResultFile": "$TERPIX4.RES", "NoteFile": "$TERPIX4.LOG",
    "PositionFile": "$TERPIX4.POS", "UserLanguage": "English",
    "TextLanguage": "Alien", "AssociationLimit": "70", "MinWordLength": "4",
    "JokerState": "Off", "InputChange": "Off", "PreFilter": "Strong",
    "CompareMethod": "Associative2", "DistinctHits": "Off",
    "Alphabet": "Conventional", "Conversion": "AccentFree",
    "WordType": "Normal", "WordChecking": "FullWord", "FrameFactor": "100",
    "FrameSeeking": "FirstFrame", "CollectionState": "KeyState",
    "CollectionMode": "LineMode", "LabelPart": "withLabel",
    "MemoPart": "FullMemo", "KeyMemo": "KeyWord",
    "SampleMemo": "SampleFileName", "HitPart": "SampleHit",
    "SeekingMethod": "AllHits", "TestLevel": "0",
}

FIRST = ["KeyFile", "SampleFile", "InputChange", "ResultFile"]
SECOND = ["UserLanguage", "TextLanguage", "AssociationLimit", "Alphabet",
          "Conversion", "PreFilter", "MinWordLength", "JokerState",
          "CompareMethod", "SeekingMethod", "WordType", "WordChecking",
          "FrameFactor", "FrameSeeking", "LabelPart", "MemoPart", "KeyMemo",
          "SampleMemo", "HitPart", "CollectionState", "CollectionMode",
          "DistinctHits", "PositionFile", "NoteFile", "TestLevel"]

COPYRIGHT = "Copyright (C) 2026 The TERPIX authors"
WEB = "https://terpix.example.org"


def hint(name):
    if name in WORDS:
        return "[ " + ", ".join(WORDS[name]) + " ]"
    if name in NUMBERS:
        return NUMBERS[name]
    return "[ <FileName> ]"


def layout(values=None, seen=None):
    """The file's bytes: values overrides defaults, seen lists the names the
    file assigned (None: all of them)."""
    values = dict(DEFAULTS, **(values or {}))
    seen = set(NAMES if seen is None else seen)
    lines = ["[ $TERPIX4.INI ", "[" + "-" * 64,
             "[ Default Parameter File for TERPIX (TM) from ver.1.8.",
             "[ " + COPYRIGHT, "[ " + WEB, "[" + "=" * 64, " "]

    def block(name):
        indent = "" if name in seen else "    "
        return [indent + hint(name), indent + name + "=" + values[name], " "]

    for name in FIRST:
        lines += block(name)
    lines += ["[" + "-" * 64, " "]
    for name in SECOND:
        lines += block(name)
    lines.append("[" + "=" * 64)
    return "".join(l + "\r\n" for l in lines).encode("cp1250")
