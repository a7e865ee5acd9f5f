<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>The alphabet</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>The alphabet</h1>
<p>Each letter can stand for several sounds. Click a letter to hear its name; the tip lists the sounds it spells, and every underlined word or sound in the tip plays when you click it.</p><p>Untick <b>Display Tips</b> on the Settings page to see all recordings containing the letter instead.</p>
</body></html>
