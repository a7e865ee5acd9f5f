<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Vowels and diphthongs</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>Vowels and diphthongs</h1>
<p>Click a vowel to hear it and to see its words. The red letters spell the sound; purple letters are exceptions, grey letters are silent and blue letters are said as a weak "uh" (schwa).</p><p>Click a second vowel to compare: the two lists stand side by side. Click a word to hear it and to see words that sound alike; <b>pick a word</b> starts a listening quiz.</p>
</body></html>
