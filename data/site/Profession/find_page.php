<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Find words</title>
<style>
body { font-family: 'DejaVu Sans', sans-serif; color: #24384d; background: #f7f9fc; margin: 18px 24px; line-height: 1.45; }
h1 { font-size: 20px; color: #1f5f8b; margin: 0 0 8px 0; }
h2 { font-size: 15px; color: #1f5f8b; margin: 14px 0 4px 0; }
p, li { font-size: 13px; }
.key { display: inline-block; border: 1px solid #9fb3c8; border-radius: 3px; padding: 0 4px; background: #fff; font-size: 12px; }
.note { background: #eaf2fa; border-left: 4px solid #7aa7cf; padding: 6px 10px; }
</style>
</head><body>
<h1>Find words</h1>
<p>Type a pattern such as <b>th*</b> or <b>?a?</b> and search: every recording whose name matches is listed. Add words to your learning list and review them on the days the list suggests.</p>
</body></html>
