<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Text to speech</title>
<link rel="stylesheet" href="../style.css">
</head><body>
<h1>Text to speech</h1>
<p>Type a word in the <b>Word</b> box above and choose <b>Say it</b> to hear it.</p>
</body></html>
