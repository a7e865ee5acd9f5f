<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Spelling rules</title>
<link rel="stylesheet" href="../../style.css">
</head><body>
<h1>Spelling rules</h1>
<p>Choose a rule in one of the lists: silent letters, double consonants, two vowels together, or the endings -ed and -s. The tip explains the rule and the list shows words that follow it.</p><p class="note">In the two-vowel lists red letters follow the usual sound of the pair and purple letters another sound.</p>
</body></html>
