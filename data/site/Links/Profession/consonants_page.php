<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Consonants</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>Consonants</h1>
<p>Click a consonant to hear it and to see its words, grouped by the letters that spell it. Use <b>&lt;&lt;</b> and <b>&gt;&gt;</b> above a list to step through the spelling patterns, or right-click the list for all its patterns.</p>
</body></html>
