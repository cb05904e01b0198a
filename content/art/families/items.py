"""The items pictures; the template is in _items.py, shared with other families."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _items import pictures  # noqa: F401
